#pragma once

namespace eng {

// Frame time. The platform measures real time and hands it to Tick once per frame;
// tests do the same with chosen steps, which makes this the manual clock as well.
// Scaled ("game") time follows timeScale; 0 freezes it while unscaled time runs on.
class Clock {
 public:
  void Tick(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    _unscaledDelta = realSeconds;
    _delta = realSeconds * _timeScale;
    _unscaledTime += _unscaledDelta;
    _time += _delta;
    ++_frame;
  }

  float DeltaTime() const { return _delta; }
  float UnscaledDeltaTime() const { return _unscaledDelta; }
  double Time() const { return _time; }
  double UnscaledTime() const { return _unscaledTime; }
  long long FrameCount() const { return _frame; }

  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

  // What the game asks for; the platform's loop paces itself by it.
  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 60; }

 private:
  float _timeScale = 1;
  float _delta = 0;
  float _unscaledDelta = 0;
  double _time = 0;
  double _unscaledTime = 0;
  long long _frame = 0;
  int _targetFrameRate = 60;
};

}  // namespace eng
