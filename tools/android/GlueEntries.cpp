// The native methods of the renderer's glue class: the whole game, driven by
// the Java side on its renderer thread (GLSurfaceView's), which also queues
// the touches and keys of the UI thread there. A call from any other thread
// is refused (GameThread): it would race the frame.
#include "tools/android/AppEntry.h"
#include "platform/android/GameSurface.h"
#include "platform/android/GameThread.h"
#include "platform/gles2/GlesSurfacePainter.h"
#include "platform/android/JavaClasses.h"
#include "platform/android/JniHelper.h"
#include "platform/android/JniJavaSide.h"

#include <jni.h>

#include <memory>
#include <string>

namespace {

using engine::InputEvent;
using platform::android::GameSurface;
using platform::android::GameThread;

platform::android::JniJavaSide& Java() {
    static platform::android::JniJavaSide java;
    return java;
}

// Made on the first call, before the game's singletons, so that it goes
// after them at the end of the process.
GameSurface& Surface() {
    static GameSurface surface(Java(), std::make_unique<platform::gles2::GlesSurfacePainter>(), [] {
        if (JNIEnv* env = platform::android::JniHelper::GetEnv()) quillmoor_android_app_init(env);
    });
    return surface;
}

std::string Utf(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars != nullptr ? chars : "";
    if (chars != nullptr) env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// Several pointers in one call: copied into a buffer on the stack, as many as
// fit; a phone reports at most ten.
void Touches(JNIEnv* env, InputEvent::Type phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    constexpr jsize kMaxPointers = 16;
    if (ids == nullptr || xs == nullptr || ys == nullptr) return;
    jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < count) count = env->GetArrayLength(xs);
    if (env->GetArrayLength(ys) < count) count = env->GetArrayLength(ys);
    if (count > kMaxPointers) count = kMaxPointers;
    jint id[kMaxPointers];
    jfloat x[kMaxPointers], y[kMaxPointers];
    env->GetIntArrayRegion(ids, 0, count, id);
    env->GetFloatArrayRegion(xs, 0, count, x);
    env->GetFloatArrayRegion(ys, 0, count, y);
    for (jsize i = 0; i < count; ++i) Surface().touch(phase, id[i], x[i], y[i]);
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL QUILLMOOR_GLUE_NATIVE(nativeSurfaceCreated)(JNIEnv* env, jclass, jint width, jint height,
                                                                   jfloat dpi, jstring writableDirectory) {
    // A new surface comes with a new renderer thread, or the same one again.
    const GameThread::Call call = GameThread::TakeOver();
    Java().bind(env);
    Surface().surfaceCreated({float(width), float(height)}, dpi, Utf(env, writableDirectory));
}

JNIEXPORT void JNICALL QUILLMOOR_GLUE_NATIVE(nativeSurfaceChanged)(JNIEnv*, jclass, jint width, jint height) {
    const GameThread::Call call = GameThread::Enter("nativeSurfaceChanged");
    if (!call) return;
    Surface().surfaceChanged({float(width), float(height)});
}

JNIEXPORT void JNICALL QUILLMOOR_GLUE_NATIVE(nativeDrawFrame)(JNIEnv*, jclass, jlong frameTimeNanos) {
    const GameThread::Call call = GameThread::Enter("nativeDrawFrame");
    if (!call) return;
    Surface().drawFrame(frameTimeNanos);
}

JNIEXPORT void JNICALL QUILLMOOR_GLUE_NATIVE(nativeTouchBegan)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    const GameThread::Call call = GameThread::Enter("nativeTouchBegan");
    if (!call) return;
    Surface().touch(InputEvent::Type::TouchBegan, id, x, y);
}

JNIEXPORT void JNICALL QUILLMOOR_GLUE_NATIVE(nativeTouchesMoved)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs,
                                                                 jfloatArray ys) {
    const GameThread::Call call = GameThread::Enter("nativeTouchesMoved");
    if (!call) return;
    Touches(env, InputEvent::Type::TouchMoved, ids, xs, ys);
}

JNIEXPORT void JNICALL QUILLMOOR_GLUE_NATIVE(nativeTouchEnded)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    const GameThread::Call call = GameThread::Enter("nativeTouchEnded");
    if (!call) return;
    Surface().touch(InputEvent::Type::TouchEnded, id, x, y);
}

JNIEXPORT void JNICALL QUILLMOOR_GLUE_NATIVE(nativeTouchesCancelled)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs,
                                                                     jfloatArray ys) {
    const GameThread::Call call = GameThread::Enter("nativeTouchesCancelled");
    if (!call) return;
    Touches(env, InputEvent::Type::TouchCancelled, ids, xs, ys);
}

JNIEXPORT jboolean JNICALL QUILLMOOR_GLUE_NATIVE(nativeBack)(JNIEnv*, jclass) {
    // Refused is not "no game": the activity must not end for it.
    const GameThread::Call call = GameThread::Enter("nativeBack");
    if (!call) return JNI_TRUE;
    return Surface().back() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL QUILLMOOR_GLUE_NATIVE(nativeKey)(JNIEnv*, jclass, jboolean down, jint keyCode, jint metaState,
                                                        jint repeatCount) {
    const GameThread::Call call = GameThread::Enter("nativeKey");
    if (!call) return;
    Surface().key(down == JNI_TRUE, keyCode, metaState, repeatCount);
}

JNIEXPORT void JNICALL QUILLMOOR_GLUE_NATIVE(nativePause)(JNIEnv*, jclass) {
    const GameThread::Call call = GameThread::Enter("nativePause");
    if (!call) return;
    Surface().pause();
}

JNIEXPORT void JNICALL QUILLMOOR_GLUE_NATIVE(nativeResume)(JNIEnv*, jclass) {
    const GameThread::Call call = GameThread::Enter("nativeResume");
    if (!call) return;
    Surface().resume();
}

JNIEXPORT void JNICALL QUILLMOOR_GLUE_NATIVE(nativeContextLost)(JNIEnv*, jclass) {
    const GameThread::Call call = GameThread::Enter("nativeContextLost");
    if (!call) return;
    Surface().contextLost();
}

} // extern "C"
