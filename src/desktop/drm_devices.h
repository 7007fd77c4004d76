#pragma once
#include <string>

// True when `dir` (normally /dev/dri) holds a DRM device node, a card or a render node.
// Without one, Linux has no GPU driver to load: any GL context is a software rasteriser.
bool HasDrmDevice(const std::string& dir);

// Whether this machine may give a GPU context: false only where it is known not to (a
// Linux desktop without DRM devices); elsewhere true, and the context itself tells.
bool MayHaveGpu();
