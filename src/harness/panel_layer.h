#pragma once

union SDL_Event;

// What the frame loop asks of a developer panel drawn over the game. An interface, so
// a build without debug features never references the panel's library and leaves it
// out of the download.
class PanelLayer {
 public:
  virtual ~PanelLayer() = default;
  // Asked every frame: whether the panel is up.
  virtual bool visible() const = 0;
  // True when the event belongs to the panel, so the game must not see it.
  virtual bool Consumes(const SDL_Event& e) = 0;
  virtual void Draw() = 0;
};
