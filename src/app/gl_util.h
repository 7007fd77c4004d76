#pragma once
#include <epoxy/gl.h>

#include <string>

#include "app/rgba_image.h"

// The version line differs between desktop GL 3.3 core and GLES 3; the shader bodies
// are written once for both.
const char* ShaderPrefix();

// Compiles and links; 0 (with a log line naming `name`) on failure.
GLuint BuildProgram(const char* name, const std::string& vertexBody, const std::string& fragmentBody);

// An owned GL texture.
class GlTexture {
 public:
  GlTexture() = default;
  explicit GlTexture(const RgbaImage& img, bool repeat = false, bool mipmaps = true);
  ~GlTexture();
  GlTexture(GlTexture&& o) noexcept { *this = std::move(o); }
  GlTexture& operator=(GlTexture&& o) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  GLuint id() const { return _id; }
  int width() const { return _w; }
  int height() const { return _h; }
  explicit operator bool() const { return _id != 0; }

 private:
  GLuint _id = 0;
  int _w = 0, _h = 0;
};
