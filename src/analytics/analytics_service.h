#pragma once
#include <map>
#include <string>

// An analytics back end: started once with the edition's key and store channel, then
// handed events. How and whether events leave the device is the back end's business.
class IAnalyticsService {
 public:
  using Attributes = std::map<std::string, std::string>;

  virtual ~IAnalyticsService() = default;
  virtual void Start(const std::string& appKey, const std::string& channel) = 0;
  virtual void SetLogEnabled(bool on) = 0;
  virtual void LogEvent(const std::string& eventId) = 0;
  virtual void LogEvent(const std::string& eventId, const std::string& label) = 0;
  virtual void LogEvent(const std::string& eventId, const Attributes& attributes) = 0;
};
