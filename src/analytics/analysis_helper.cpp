#include "analytics/analysis_helper.h"

#include "platform/build_config.h"
#include "platform/channel.h"
#include "analytics/log_analytics_service.h"
#include "ground/logger.h"
#include "platform/platform_helper.h"

AnalysisHelper& AnalysisHelper::instance() {
  if (!_inst) _inst = std::make_unique<AnalysisHelper>(Key{});
  return *_inst;
}

void AnalysisHelper::destroy() { _inst.reset(); }

AnalysisHelper::AnalysisHelper(Key) : _service(std::make_unique<LogAnalyticsService>()) {}

void AnalysisHelper::UseService(std::unique_ptr<IAnalyticsService> service) {
  if (!service) {
    Logger::LogError("AnalysisHelper.UseService null service ignored");
    return;
  }
  _service = std::move(service);
}

void AnalysisHelper::init() { init(build_config::developmentBuild); }

void AnalysisHelper::init(bool developmentBuild) {
  const AnalysisUnit& unit = Channel::appInfo().anaAndroid;
  _service->Start(unit.ID, unit.name);
  _service->SetLogEnabled(developmentBuild || external::PlatformHelper::isDebug());
}

void AnalysisHelper::logEvent(const std::string& eventId) { _service->LogEvent(eventId); }

void AnalysisHelper::logEvent(const std::string& eventId, const std::string& label) {
  _service->LogEvent(eventId, label);
}

void AnalysisHelper::logEvent(const std::string& eventId, const IAnalyticsService::Attributes& attributes) {
  _service->LogEvent(eventId, attributes);
}
