#ifdef __ANDROID__
#include "platform/java_host.h"

#include "platform/host_platform.h"
#include "ground/logger.h"

namespace external {

namespace {

constexpr const char* HOST_CLASS = "com/quillfen/utils/Platform";

// A pending Java exception would poison every later call: report and clear it.
bool failed(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  Logger::LogErrorFormat("JavaHostCalls {0} failed", what);
  return true;
}

}  // namespace

JavaHostCalls::EnvSource& JavaHostCalls::envSource() {
  static EnvSource source;
  return source;
}

void JavaHostCalls::SetEnvSource(EnvSource source) { envSource() = std::move(source); }

JNIEnv* JavaHostCalls::env() { return envSource() ? envSource()() : nullptr; }

std::unique_ptr<JavaHostCalls> JavaHostCalls::Create() {
  JNIEnv* jni = env();
  if (jni == nullptr) return nullptr;
  // Looked up from the game thread, which the host starts from Java, so the app's own
  // class loader answers.
  jclass local = jni->FindClass(HOST_CLASS);
  if (failed(jni, "FindClass") || local == nullptr) return nullptr;
  auto global = static_cast<jclass>(jni->NewGlobalRef(local));
  jni->DeleteLocalRef(local);
  if (global == nullptr) return nullptr;
  return std::make_unique<JavaHostCalls>(global);
}

JavaHostCalls::~JavaHostCalls() {
  if (JNIEnv* jni = env()) jni->DeleteGlobalRef(_class);
}

jmethodID JavaHostCalls::method(JNIEnv* jni, const char* name, const char* signature) {
  jmethodID id = jni->GetStaticMethodID(_class, name, signature);
  if (failed(jni, name)) return nullptr;
  return id;
}

std::optional<int> JavaHostCalls::buildNo() {
  JNIEnv* jni = env();
  jmethodID id = jni ? method(jni, "buildNo", "()I") : nullptr;
  if (id == nullptr) return std::nullopt;
  const jint value = jni->CallStaticIntMethod(_class, id);
  if (failed(jni, "buildNo")) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<std::string> JavaHostCalls::buildVer() {
  JNIEnv* jni = env();
  jmethodID id = jni ? method(jni, "buildVer", "()Ljava/lang/String;") : nullptr;
  if (id == nullptr) return std::nullopt;
  auto text = static_cast<jstring>(jni->CallStaticObjectMethod(_class, id));
  if (failed(jni, "buildVer") || text == nullptr) return std::nullopt;
  std::optional<std::string> out;
  if (const char* chars = jni->GetStringUTFChars(text, nullptr)) {
    out = chars;
    jni->ReleaseStringUTFChars(text, chars);
  }
  jni->DeleteLocalRef(text);
  return out;
}

std::optional<bool> JavaHostCalls::isDebug() {
  JNIEnv* jni = env();
  jmethodID id = jni ? method(jni, "isDebug", "()Z") : nullptr;
  if (id == nullptr) return std::nullopt;
  const jboolean value = jni->CallStaticBooleanMethod(_class, id);
  if (failed(jni, "isDebug")) return std::nullopt;
  return value == JNI_TRUE;
}

std::unique_ptr<IPlatform> createHostPlatform(const IDisplayInfo& display) {
  auto host = JavaHostCalls::Create();
  if (!host) return nullptr;
  return std::make_unique<PlatformAndroid>(display, std::move(host));
}

}  // namespace external
#endif
