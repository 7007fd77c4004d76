#pragma once

class GalleryScreen;

// The developer panel's page for the gallery (F1): ImGui calls, once a frame.
void DrawGalleryPanel(GalleryScreen& gallery);
