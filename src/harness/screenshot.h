#pragma once
#include <string>

#include "render/rgba_image.h"

// Reads back the current framebuffer (width x height pixels) as a top-down picture.
RgbaImage ReadFramebuffer(int width, int height);
// Saves it as PNG; false (and a log line) when the file cannot be written.
bool SaveScreenshot(const std::string& path, int width, int height);
