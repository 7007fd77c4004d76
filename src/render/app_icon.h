#pragma once
#include "render/rgba_image.h"

// The game's own icon, painted by code so no binary asset lives in the repository: a
// small wall of coloured cubes with a block flying up to merge into its twin. The same
// picture is the window's icon and, written out at build time, the desktop entry's.
RgbaImage DrawAppIcon(int size);

// The sizes installed under the icon theme's hicolor/NxN/apps folders.
inline constexpr int kAppIconSizes[] = {32, 48, 64, 128, 256};

typedef struct SDL_Window SDL_Window;
// Gives the window the icon (task bars and window lists that do not read the desktop entry).
void SetWindowIcon(SDL_Window* window);
