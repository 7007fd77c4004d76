#include "render/gl_util.h"

#include <utility>

#include "ground/logger.h"

const char* ShaderPrefix() {
  // Decided by the context, not the build: a desktop can run GLES 3 too (MERGEWALL_GLES=1).
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const bool es = version && std::string(version).rfind("OpenGL ES", 0) == 0;
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

namespace {

GLuint compile(const char* name, GLenum type, const std::string& body) {
  const std::string src = std::string(ShaderPrefix()) + body;
  const char* p = src.c_str();
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Logger::LogError(std::string("shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                     " failed: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlHandle GlHandle::NewBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return {Kind::Buffer, id};
}

GlHandle GlHandle::NewVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return {Kind::VertexArray, id};
}

GlHandle::~GlHandle() {
  if (!_id) return;
  switch (_kind) {
    case Kind::Program: glDeleteProgram(_id); break;
    case Kind::Buffer: glDeleteBuffers(1, &_id); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &_id); break;
  }
}

GlHandle& GlHandle::operator=(GlHandle&& o) noexcept {
  if (this != &o) {
    GlHandle old(_kind, _id);  // deletes what this held
    _kind = o._kind;
    _id = std::exchange(o._id, 0);
  }
  return *this;
}

void SetAttribs(GLuint first, GLsizei stride, std::initializer_list<AttribSpec> attribs, GLuint divisor) {
  GLuint index = first;
  for (const AttribSpec& a : attribs) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(a.offset));
    if (divisor) glVertexAttribDivisor(index, divisor);
    ++index;
  }
}

std::pair<GlHandle, GlHandle> NewVertexArray(GLsizei stride, std::initializer_list<AttribSpec> attribs,
                                             VertexBytes fixed) {
  GlHandle vao = GlHandle::NewVertexArray();
  GlHandle vbo = GlHandle::NewBuffer();
  glBindVertexArray(vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo.id());
  if (fixed.data) glBufferData(GL_ARRAY_BUFFER, fixed.size, fixed.data, GL_STATIC_DRAW);
  SetAttribs(0, stride, attribs);
  glBindVertexArray(0);
  return {std::move(vao), std::move(vbo)};
}

void StreamVertices(VertexBytes vertices) {
  glBufferData(GL_ARRAY_BUFFER, vertices.size, vertices.data, GL_STREAM_DRAW);
}

GlHandle BuildProgram(const char* name, const std::string& vertexBody, const std::string& fragmentBody) {
  GLuint vs = compile(name, GL_VERTEX_SHADER, vertexBody);
  GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentBody);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return {};
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(prog, sizeof log, nullptr, log);
    Logger::LogError(std::string("shader program ") + name + " failed to link: " + log);
    glDeleteProgram(prog);
    return {};
  }
  return {GlHandle::Kind::Program, prog};
}

GlTexture::GlTexture(const RgbaImage& img, bool repeat, bool mipmaps) : _w(img.width()), _h(img.height()) {
  if (img.empty()) return;
  glGenTextures(1, &_id);
  glBindTexture(GL_TEXTURE_2D, _id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _w, _h, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

GlTexture::~GlTexture() {
  if (_id) glDeleteTextures(1, &_id);
}

GlTexture& GlTexture::operator=(GlTexture&& o) noexcept {
  if (this != &o) {
    if (_id) glDeleteTextures(1, &_id);
    _id = std::exchange(o._id, 0);
    _w = o._w;
    _h = o._h;
  }
  return *this;
}
