/*
 * Carries the game's requests for assets, sounds, URLs and quitting over to static Java methods.
 * bind must succeed first; until then env() gives null and every request returns its fallback:
 * false, no bytes, -1 or nothing done. Each request follows the same path: get the calling
 * thread's environment, check that the method was found, make the call, then clear any exception
 * so that the next JNI call is allowed. Results are used only after that check, as a call that
 * threw has no meaningful return value.
 */
#include "platform/android/JniJavaSide.h"

#include "engine/Log.h"
#include "platform/android/JavaClasses.h"
#include "platform/android/JniHelper.h"

namespace platform::android {

namespace {

// A Java string made from a name for one call, deleted again at once so
// that a long-running frame loop never piles up local references.
class JavaText {
  public:
    // NewStringUTF reads up to the first zero byte, in Java's modified UTF-8.
    JavaText(JNIEnv* env, const std::string& text) : env_(env), text_(env->NewStringUTF(text.c_str())) {}
    ~JavaText() {
        if (text_ != nullptr) env_->DeleteLocalRef(text_);
    }
    // A copy would delete the same local reference a second time.
    JavaText(const JavaText&) = delete;
    JavaText& operator=(const JavaText&) = delete;
    jstring get() const { return text_; }

  private:
    JNIEnv* env_;
    jstring text_;
};

// Returns null for a missing method, which the callers later test for. The NoSuchMethodError has
// to be cleared here, or the next lookup in bind would run with an exception pending.
jmethodID FindStatic(JNIEnv* env, jclass glue, const char* name, const char* signature) {
    jmethodID method = env->GetStaticMethodID(glue, name, signature);
    if (method == nullptr) {
        env->ExceptionClear(); // NoSuchMethodError
        engine::Log(engine::LogLevel::Error, "JniJavaSide: static method %s%s not found on %s", name, signature,
                    kGlueClassPath);
    }
    return method;
}

} // namespace

// Lives as long as the process; calling into the VM while the process ends
// is not safe, and the VM takes its references with it.
JniJavaSide::~JniJavaSide() = default;

// A null glue_ doubles as the sign that bind has not succeeded. The environment is fetched anew
// each time because a JNIEnv is valid on one thread only.
JNIEnv* JniJavaSide::env() const { return glue_ != nullptr ? JniHelper::GetEnv() : nullptr; }

bool JniJavaSide::bind(JNIEnv* env) {
    // Binding again changes nothing, so a method missing the first time stays skipped.
    if (glue_ != nullptr) return true;
    jclass local = JniHelper::FindClass(env, kGlueClassPath);
    if (local == nullptr) return false;
    // The global reference outlives this native call and works on other threads. It also keeps the
    // class loaded, which the method ids depend on.
    glue_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    methods_.assetExists = FindStatic(env, glue_, "assetExists", "(Ljava/lang/String;)Z");
    methods_.assetBytes = FindStatic(env, glue_, "assetBytes", "(Ljava/lang/String;)[B");
    methods_.preloadSound = FindStatic(env, glue_, "preloadSound", "(Ljava/lang/String;)V");
    // The signature reads: a String, a boolean (Z) and a float (F) in, an int (I) out. It must
    // match the Java declaration exactly, or the lookup fails.
    methods_.playSound = FindStatic(env, glue_, "playSound", "(Ljava/lang/String;ZF)I");
    methods_.stopSound = FindStatic(env, glue_, "stopSound", "(I)V");
    methods_.stopAllSounds = FindStatic(env, glue_, "stopAllSounds", "()V");
    methods_.pauseAllSounds = FindStatic(env, glue_, "pauseAllSounds", "()V");
    methods_.resumeAllSounds = FindStatic(env, glue_, "resumeAllSounds", "()V");
    methods_.openUrl = FindStatic(env, glue_, "openUrl", "(Ljava/lang/String;)Z");
    methods_.quit = FindStatic(env, glue_, "quit", "()V");
    return true;
}

bool JniJavaSide::assetExists(const std::string& name) {
    JNIEnv* e = env();
    if (e == nullptr || methods_.assetExists == nullptr) return false;
    JavaText text(e, name);
    const jboolean found = e->CallStaticBooleanMethod(glue_, methods_.assetExists, text.get());
    return !JniHelper::ClearException(e, "assetExists") && found == JNI_TRUE;
}

std::optional<std::string> JniJavaSide::assetBytes(const std::string& name) {
    JNIEnv* e = env();
    if (e == nullptr || methods_.assetBytes == nullptr) return std::nullopt;
    JavaText text(e, name);
    auto array = static_cast<jbyteArray>(e->CallStaticObjectMethod(glue_, methods_.assetBytes, text.get()));
    // The exception check comes first, since only DeleteLocalRef and a few other calls may be made
    // while one is pending.
    if (JniHelper::ClearException(e, "assetBytes") || array == nullptr) {
        if (array != nullptr) e->DeleteLocalRef(array);
        return std::nullopt;
    }
    const jsize length = e->GetArrayLength(array);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    // Copies straight into the string's buffer, so there are no pinned array elements to release.
    // An empty asset gives an empty string, which differs from the nullopt of a missing one.
    e->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    e->DeleteLocalRef(array);
    // Counts every read, so an asset read twice is added twice.
    assetBytesRead_ += length;
    return bytes;
}

// Shared by the requests without arguments; `name` is used only for the log line if Java throws.
void JniJavaSide::callVoid(jmethodID method, const char* name) {
    JNIEnv* e = env();
    if (e == nullptr || method == nullptr) return;
    e->CallStaticVoidMethod(glue_, method);
    JniHelper::ClearException(e, name);
}

// The same for requests with one string, whose Java copy is deleted when `java` goes out of scope,
// after the call.
void JniJavaSide::callWithText(jmethodID method, const char* name, const std::string& text) {
    JNIEnv* e = env();
    if (e == nullptr || method == nullptr) return;
    JavaText java(e, text);
    e->CallStaticVoidMethod(glue_, method, java.get());
    JniHelper::ClearException(e, name);
}

void JniJavaSide::preloadSound(const std::string& name) { callWithText(methods_.preloadSound, "preloadSound", name); }

int JniJavaSide::playSound(const std::string& name, bool loop, float volume) {
    JNIEnv* e = env();
    if (e == nullptr || methods_.playSound == nullptr) return -1;
    JavaText text(e, name);
    const jint id = e->CallStaticIntMethod(glue_, methods_.playSound, text.get(), loop ? JNI_TRUE : JNI_FALSE,
                                           static_cast<jfloat>(volume));
    if (JniHelper::ClearException(e, "playSound")) return -1;
    // Folds all negative ids into the one value callers test for: -7 becomes -1, while 0 stays a
    // valid id.
    return id < 0 ? -1 : id;
}

void JniJavaSide::stopSound(int id) {
    JNIEnv* e = env();
    if (e == nullptr || methods_.stopSound == nullptr) return;
    e->CallStaticVoidMethod(glue_, methods_.stopSound, static_cast<jint>(id));
    JniHelper::ClearException(e, "stopSound");
}

void JniJavaSide::stopAllSounds() { callVoid(methods_.stopAllSounds, "stopAllSounds"); }
void JniJavaSide::pauseAllSounds() { callVoid(methods_.pauseAllSounds, "pauseAllSounds"); }
void JniJavaSide::resumeAllSounds() { callVoid(methods_.resumeAllSounds, "resumeAllSounds"); }

bool JniJavaSide::openUrl(const std::string& url) {
    JNIEnv* e = env();
    if (e == nullptr || methods_.openUrl == nullptr) return false;
    JavaText text(e, url);
    const jboolean opened = e->CallStaticBooleanMethod(glue_, methods_.openUrl, text.get());
    // ClearException stands first so that it runs whatever `opened` holds; a throw counts as not
    // opened.
    return !JniHelper::ClearException(e, "openUrl") && opened == JNI_TRUE;
}

void JniJavaSide::quit() { callVoid(methods_.quit, "quit"); }

} // namespace platform::android
