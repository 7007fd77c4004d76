#pragma once

namespace external {

// A rectangle in screen pixels, origin bottom-left.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const Rect&) const = default;
};

// What the window system knows about the screen: its size and the part of it that
// no notch or rounded corner covers.
class IDisplayInfo {
 public:
  virtual ~IDisplayInfo() = default;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual Rect SafeArea() const = 0;
};

// The display as last reported: the desktop backend writes it when the window opens or
// changes size, tests write it directly. Zero-sized until then.
class DisplayInfo final : public IDisplayInfo {
 public:
  // A screen without cut-outs: the safe area is the whole screen.
  void Set(int width, int height) { Set(width, height, Rect{0, 0, float(width), float(height)}); }
  void Set(int width, int height, Rect safeArea) {
    _width = width;
    _height = height;
    _safeArea = safeArea;
  }

  int ScreenWidth() const override { return _width; }
  int ScreenHeight() const override { return _height; }
  Rect SafeArea() const override { return _safeArea; }

 private:
  int _width = 0;
  int _height = 0;
  Rect _safeArea;
};

}  // namespace external
