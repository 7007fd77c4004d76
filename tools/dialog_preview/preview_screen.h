#pragma once
#include <memory>
#include <string>

#include "engine/screen.h"
#include "engine/state_report.h"
#include "preview_session.h"
#include "scene/background.h"
#include "ui/game_ui.h"

// The HUD over the game's background with one of its dialogs or layers opened once the
// entrance has played. What opens is named by `show` (see kShows).
class PreviewScreen final : public eng::Screen, public eng::StateReport {
 public:
  static constexpr const char* kName = "DialogPreview";
  // The names `show` takes, with what each opens.
  static constexpr const char* kShows =
      "hud (no dialog), reward, reward2048, question, end, prop, coin, settings, goal, advert";
  static bool Known(const std::string& show);

  PreviewScreen(eng::World& world, std::string show);
  ~PreviewScreen() override;
  void Start() override;
  // pauseCnt, timeScale follows from it, coin, props, openDialogs.
  void ReportState(nlohmann::ordered_json& out) const override;

 private:
  void open();

  std::string _show;
  PreviewSession _session;
  std::unique_ptr<Background> _background;
  std::unique_ptr<GameUI> _hud;
  eng::Lifetime _life;
};
