#include "analytics/log_analytics_service.h"

#include "ground/logger.h"

// The key itself stays out of the log; whether one is configured is what matters here.
void LogAnalyticsService::Start(const std::string& appKey, const std::string& channel) {
  Logger::LogFormat("Analytics start channel: {0} key set: {1}", channel, !appKey.empty());
}

void LogAnalyticsService::SetLogEnabled(bool on) { Logger::LogFormat("Analytics log: {0}", on); }

void LogAnalyticsService::LogEvent(const std::string& eventId) { Logger::LogFormat("Analytics event: {0}", eventId); }

void LogAnalyticsService::LogEvent(const std::string& eventId, const std::string& label) {
  Logger::LogFormat("Analytics event: {0} label: {1}", eventId, label);
}

void LogAnalyticsService::LogEvent(const std::string& eventId, const Attributes& attributes) {
  std::string text;
  for (const auto& [key, value] : attributes) {
    if (!text.empty()) text += ", ";
    text += key + "=" + value;
  }
  Logger::LogFormat("Analytics event: {0} attributes: {1}", eventId, text);
}
