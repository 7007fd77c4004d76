#pragma once
#include <string>

#include "rules/xm_types.h"

// One cell movement of the merge engine, replayed by the wall as one animation.
struct XMMark {
  MarkType markType = MarkType::NONE;
  int type = -1;
  int from = 0;
  int to = 0;

  XMMark() = default;
  XMMark(MarkType markType, int type, int from, int to) : markType(markType), type(type), from(from), to(to) {}
  bool operator==(const XMMark&) const = default;

  // "FALL:3:12((0, 2))->6((0, 1))"
  std::string ToString() const;
};

// One cell that a hit itself removed; the cell is left empty.
struct XMFMark {
  XMFType markType = XMFType::MERGE;
  int type = -1;
  int toType = -1;
  int index = 0;

  XMFMark() = default;
  XMFMark(XMFType markType, int type, int toType, int index)
      : markType(markType), type(type), toType(toType), index(index) {}
  bool operator==(const XMFMark&) const = default;

  // "BOMB:3->-1:7"
  std::string ToString() const;
};
