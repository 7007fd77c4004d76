#pragma once
// The browser's WebGL 2 is GLES 3.0 with its functions linked directly: no loader needed,
// so the desktop's loader header stands for these.
#include <GLES3/gl3.h>
