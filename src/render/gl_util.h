#pragma once
#include <epoxy/gl.h>

#include <initializer_list>
#include <string>
#include <tuple>  // the passes take NewVertexArray's pair with std::tie
#include <utility>
#include <vector>

#include "render/rgba_image.h"

// The version line differs between desktop GL 3.3 core and GLES 3; the shader bodies
// are written once for both.
const char* ShaderPrefix();

// An owned GL object name (program, buffer or vertex array), deleted with its owner.
class GlHandle {
 public:
  enum class Kind { Program, Buffer, VertexArray };
  GlHandle() = default;
  GlHandle(Kind kind, GLuint id) : _kind(kind), _id(id) {}
  static GlHandle NewBuffer();
  static GlHandle NewVertexArray();
  ~GlHandle();
  GlHandle(GlHandle&& o) noexcept { *this = std::move(o); }
  GlHandle& operator=(GlHandle&& o) noexcept;
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;

  GLuint id() const { return _id; }
  explicit operator bool() const { return _id != 0; }

 private:
  Kind _kind = Kind::Buffer;
  GLuint _id = 0;
};

// Compiles and links; an empty handle (with a log line naming `name`) on failure.
GlHandle BuildProgram(const char* name, const std::string& vertexBody, const std::string& fragmentBody);

// Float attributes read from the bound array buffer, numbered from `first` on.
struct AttribSpec {
  GLint size;     // floats
  size_t offset;  // bytes into a vertex
};
void SetAttribs(GLuint first, GLsizei stride, std::initializer_list<AttribSpec> attribs, GLuint divisor = 0);

// Vertex data of any element type, as GL takes it.
struct VertexBytes {
  const void* data = nullptr;
  GLsizeiptr size = 0;
  VertexBytes() = default;
  template <class T>
  VertexBytes(const std::vector<T>& v) : data(v.data()), size(GLsizeiptr(v.size() * sizeof(T))) {}
  template <class T, size_t N>
  VertexBytes(const T (&a)[N]) : data(a), size(GLsizeiptr(sizeof a)) {}
};

// The set-up every pass shares: a new vertex array reading `attribs` (vertices `stride`
// bytes apart) from a new array buffer, which holds `fixed` for good when given. Returns
// the array and its buffer, neither left bound.
std::pair<GlHandle, GlHandle> NewVertexArray(GLsizei stride, std::initializer_list<AttribSpec> attribs,
                                             VertexBytes fixed = {});

// This frame's vertices into the bound array buffer.
void StreamVertices(VertexBytes vertices);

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
