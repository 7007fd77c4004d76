// The desktop links Debian's built stb; the browser build compiles the one part it uses.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
