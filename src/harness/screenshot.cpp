#include "harness/screenshot.h"

#include <epoxy/gl.h>

#include "ground/logger.h"

RgbaImage ReadFramebuffer(int width, int height) {
  RgbaImage img(width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
  img.flipRows();  // GL rows start at the bottom
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgba p = img.at(x, y);
      p.a = 255;
      img.set(x, y, p);
    }
  return img;
}

bool SaveScreenshot(const std::string& path, int width, int height) {
  const RgbaImage img = ReadFramebuffer(width, height);
  std::string error;
  if (img.writePng(path, error)) {
    Logger::LogFormat("screenshot saved: {0} ({1}x{2})", path, width, height);
    return true;
  }
  Logger::LogErrorFormat("screenshot: cannot write {0}: {1}", path, error);
  return false;
}
