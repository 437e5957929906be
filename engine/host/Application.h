#pragma once

namespace engine {

struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
  int multisamplingCount = 0;
};

// The application object: the platform calls its hooks. The newest one constructed is the current one.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* getInstance();
  // Application objects alive now.
  static int liveCount();

  // Called before the rendering surface is made.
  virtual void initGLContextAttrs() {}
  // Called once the surface exists; false ends the application.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();
};

// Platform glue, used by the hosts (desktop window, headless runner, phone).
// Asks the current application for its context attributes, then runs its launch hook.
bool launchApplication();
void enterBackground();
void enterForeground();

}  // namespace engine
