#pragma once
#include <memory>
#include <string>

#include "analytics/analytics_service.h"

// Starts analytics with this edition's key and forwards events. Created on first use,
// with the log-line back end unless another one is handed in.
class AnalysisHelper {
 public:
  static AnalysisHelper& instance();
  // Drops the singleton (tests).
  static void destroy();

  // Once, at start-up: the Android unit's key and channel on every platform; the back
  // end logs in development builds and otherwise when the host is a debug build.
  void init();
  void init(bool developmentBuild);

  void logEvent(const std::string& eventId);
  void logEvent(const std::string& eventId, const std::string& label);
  void logEvent(const std::string& eventId, const IAnalyticsService::Attributes& attributes);

  void UseService(std::unique_ptr<IAnalyticsService> service);

 private:
  struct Key {};  // only instance() constructs

 public:
  explicit AnalysisHelper(Key);

 private:
  std::unique_ptr<IAnalyticsService> _service;

  static inline std::unique_ptr<AnalysisHelper> _inst;
};
