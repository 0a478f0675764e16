/*
 * Makes a current OpenGL context with no window, trying EGL's surfaceless platform first and a Qt
 * offscreen surface second. Each attempt writes into the shared Data: a failure leaves a message
 * in Error, and a success sets Resolve and Kind. ok() is true exactly when some attempt set
 * Resolve. The destructor unbinds and frees the EGL context and display, then makes the Qt context
 * not current; the unique_ptrs free the Qt objects afterwards.
 */
#include "render/OffscreenContext.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#ifdef VENDRIMOOR_HAVE_EGL
#include <EGL/egl.h>
#include <EGL/eglext.h>
#endif

namespace vendrimoor {

// Holds everything either attempt made, so the destructor can release whatever exists, including
// what a failed attempt left behind.
struct OffscreenContext::Data {
  std::string Error;
  std::string Kind;
  GlResolver Resolve;
#ifdef VENDRIMOOR_HAVE_EGL
  EGLDisplay Display = EGL_NO_DISPLAY;
  EGLContext Context = EGL_NO_CONTEXT;
#endif
  std::unique_ptr<QOffscreenSurface> Surface;
  std::unique_ptr<QOpenGLContext> QtContext;

  bool makeEgl();
  bool makeQt();
};

#ifdef VENDRIMOOR_HAVE_EGL
bool OffscreenContext::Data::makeEgl() {
  const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    Error = "EGL has no platform displays";
    return false;
  }
  // Asks Mesa's surfaceless platform for its default display, which needs no window system.
  Display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (Display == EGL_NO_DISPLAY || !eglInitialize(Display, &major, &minor)) {
    // Reset so the destructor does not call eglTerminate on a display that never initialised.
    Display = EGL_NO_DISPLAY;
    Error = "EGL has no surfaceless platform";
    return false;
  }
  // A failure from here on leaves Display initialised, and the destructor terminates it.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    Error = "EGL offers no desktop OpenGL";
    return false;
  }
  // No configuration is needed: nothing is drawn to an EGL surface, only to our own
  // framebuffer.
  Context = eglCreateContext(Display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
  // If the context was made but cannot be made current, Context stays set for the destructor to
  // destroy, and ok() stays false because Resolve is empty.
  if (Context == EGL_NO_CONTEXT ||
      !eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, Context)) {
    Error = "EGL cannot make a context without a surface";
    return false;
  }
  // The resolver captures nothing, so it stays callable after Data moves.
  Resolve = [](const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); };
  Kind = "EGL surfaceless";
  return true;
}
#else
bool OffscreenContext::Data::makeEgl() {
  Error = "built without EGL";
  return false;
}
#endif

bool OffscreenContext::Data::makeQt() {
  // With no QGuiApplication there is no window system to ask, so Error keeps the EGL message
  // untouched.
  if (!QGuiApplication::instance()) {
    return false;
  }
  Surface = std::make_unique<QOffscreenSurface>();
  // The surface is kept even when the context fails.
  Surface->create();
  QtContext = std::make_unique<QOpenGLContext>();
  if (!QtContext->create() || !QtContext->makeCurrent(Surface.get())) {
    QtContext.reset();
    Error = "the window system gives no OpenGL context";
    return false;
  }
  QOpenGLContext* context = QtContext.get();
  // Captures a raw pointer to the context, which QtContext owns for as long as the
  // OffscreenContext lives.
  Resolve = [context](const char* name) {
    return reinterpret_cast<void*>(context->getProcAddress(name));
  };
  Kind = "Qt";
  return true;
}

OffscreenContext::OffscreenContext() : data_(std::make_unique<Data>()) {
  if (data_->makeEgl()) {
    return;
  }
  // Copied because makeQt overwrites Error.
  const std::string eglError = data_->Error;
  if (!data_->makeQt()) {
    // For example: "no OpenGL context: built without EGL, and the window system gives no OpenGL
    // context"; the second half is left out when there is no QGuiApplication.
    data_->Error = "no OpenGL context: " + eglError +
                   (QGuiApplication::instance() ? ", and " + data_->Error : std::string());
    return;
  }
  // Clears the EGL message left behind, so error() is empty after a Qt success.
  data_->Error.clear();
}

OffscreenContext::~OffscreenContext() {
#ifdef VENDRIMOOR_HAVE_EGL
  // The context is made not current before it is destroyed and before the display is terminated.
  if (data_->Display != EGL_NO_DISPLAY) {
    eglMakeCurrent(data_->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (data_->Context != EGL_NO_CONTEXT) {
      eglDestroyContext(data_->Display, data_->Context);
    }
    eglTerminate(data_->Display);
  }
#endif
  if (data_->QtContext) {
    data_->QtContext->doneCurrent();
  }
}

bool OffscreenContext::ok() const {
  return static_cast<bool>(data_->Resolve);
}

const std::string& OffscreenContext::error() const {
  return data_->Error;
}

const std::string& OffscreenContext::kind() const {
  return data_->Kind;
}

GlResolver OffscreenContext::resolver() const {
  return data_->Resolve;
}

} // namespace vendrimoor
