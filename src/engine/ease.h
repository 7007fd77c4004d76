#pragma once

namespace eng {

// The usual easing curves. A tween that sets none uses kDefaultEase (out-quad: a gentle
// stop without overshoot), which is what the game's unspecified moves and scales get.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for elapsed fraction x in [0, 1]; 0 maps to 0 and 1 to 1.
float Evaluate(Ease ease, float x);

}  // namespace eng
