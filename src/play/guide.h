#pragma once

// What the session controller asks of the tutorial. The HUD's guide layer implements
// it; the controller reaches it through IGameUI::guideLayer(), which is null where no
// tutorial can run (a HUD without the game scene's arc).
class IGuide {
 public:
  virtual ~IGuide() = default;

  // True while the player record says the tutorial has not been completed.
  virtual bool hasGuide() const = 0;
  // The fixed fire sequence around the step: -1 past its end.
  virtual int fire1() const = 0;
  virtual int fire2() const = 0;
  virtual int fire3() const = 0;
  // The cell the step's shot must hit; -1 outside the steps.
  virtual int target2() const = 0;
  // The type a refill of column col takes in this step; -1: draw as usual.
  virtual int getFillType(int col) const = 0;

  // The player's own aim began: the demonstration makes way for it.
  virtual void OnAimStart() = 0;
  // The aim ended without a launch (a pause, a finger taken away): the step's hints again.
  virtual void OnAimCancel() = 0;
  // A guided block was launched: the hints go.
  virtual void OnFire() = 0;
  // The shot is over (played or sent back): the current step's hints again.
  virtual void OnFireReach() = 0;
  // The step's chain is done: the next step, or the end of the tutorial.
  virtual void Next() = 0;
};
