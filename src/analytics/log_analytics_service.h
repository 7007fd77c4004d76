#pragma once
#include "analytics/analytics_service.h"

// The desktop back end: no network, every event becomes a log line.
class LogAnalyticsService final : public IAnalyticsService {
 public:
  void Start(const std::string& appKey, const std::string& channel) override;
  void SetLogEnabled(bool on) override;
  void LogEvent(const std::string& eventId) override;
  void LogEvent(const std::string& eventId, const std::string& label) override;
  void LogEvent(const std::string& eventId, const Attributes& attributes) override;
};
