#pragma once

// A cell as a (col, row) pair: x is the column, y the row.
struct Vector2Int {
  int x = 0;
  int y = 0;
  bool operator==(const Vector2Int&) const = default;
};
