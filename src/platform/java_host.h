#pragma once
#ifdef __ANDROID__
#include <jni.h>

#include <functional>
#include <memory>

#include "platform/platform_android.h"

namespace external {

// The host's Java class reached over JNI. Only an Android build has one.
class JavaHostCalls final : public IHostCalls {
 public:
  using EnvSource = std::function<JNIEnv*()>;

  // The app says how to reach the Java VM on the game thread before first use.
  static void SetEnvSource(EnvSource source);
  // Null when no environment is set or the class is missing.
  static std::unique_ptr<JavaHostCalls> Create();

  explicit JavaHostCalls(jclass globalClass) : _class(globalClass) {}
  ~JavaHostCalls() override;
  JavaHostCalls(const JavaHostCalls&) = delete;
  JavaHostCalls& operator=(const JavaHostCalls&) = delete;

  std::optional<int> buildNo() override;
  std::optional<std::string> buildVer() override;
  std::optional<bool> isDebug() override;

 private:
  static EnvSource& envSource();
  static JNIEnv* env();
  jmethodID method(JNIEnv* env, const char* name, const char* signature);

  jclass _class;  // a global reference
};

}  // namespace external
#endif
