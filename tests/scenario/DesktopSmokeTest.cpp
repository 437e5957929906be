// The desktop executable run as a new user would start it: a fresh home, SDL's offscreen video driver, a time
// limit.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

#include "support/TestSupport.h"

extern char** environ;

namespace {

struct ProcessRun {
  int status = -1;  // exit status, or -1 when killed at the time limit
  std::string output;
};

// Runs the executable with the environment's SDL, sanitizer and display settings plus the given variables, and
// kills it after the time limit.
ProcessRun runDesktop(const std::vector<std::string>& args, const std::vector<std::string>& env,
                      const std::string& logFile, std::chrono::seconds limit = std::chrono::seconds(90)) {
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    const std::string name = var.substr(0, var.find('='));
    static const std::set<std::string> dropped = {
        "HOME", "XDG_DATA_HOME", "QUELLMOOR_DATA_DIR", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "QUELLMOOR_DEBUG_LOG"};
    if (!dropped.count(name)) envStrings.push_back(var);
  }
  envStrings.insert(envStrings.end(), env.begin(), env.end());
  std::vector<std::string> argStrings = {QM_DESKTOP_EXE};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  ProcessRun run;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    run.output = "cannot start " + argStrings[0];
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int wstatus = 0;
  while (true) {
    const pid_t done = waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      run.output = "killed at the time limit\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (run.output.empty()) run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  std::ifstream in(logFile);
  std::stringstream ss;
  ss << in.rdbuf();
  run.output += ss.str();
  return run;
}

}  // namespace

TEST(DesktopSmokeTest, TwoHundredFramesDrawTheTitlePageAndExitCleanly) {
  testsupport::TempDir tmp;
  const std::string home = tmp.path() + "home";
  std::filesystem::create_directories(home);
  const std::string data = tmp.path() + "data";
  const std::string shot = testsupport::testOutputPath("desktop_first_frames.png");
  std::filesystem::remove(shot);

  // The option wins over the variable.
  ProcessRun run = runDesktop({"--frames", "200", "--screenshot", shot, "--data-dir", data},
                              {"HOME=" + home, "QUELLMOOR_DATA_DIR=" + tmp.path() + "unused",
                               "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "QUELLMOOR_DEBUG_LOG=1"},
                              tmp.path() + "run.log");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("saves in " + data + "/"), std::string::npos) << run.output;
  // Nothing went wrong on the way, the title page's music among it: the first frame goes up without waiting for
  // the sound library, and the music starts once the library is in.
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  const size_t shown = run.output.find("first frame shown");
  const size_t music = run.output.find("music sound/music_2.mp3 starts");
  ASSERT_NE(shown, std::string::npos) << run.output;
  ASSERT_NE(music, std::string::npos) << "the title music never started\n" << run.output;
  EXPECT_LT(shown, music) << run.output;
  EXPECT_TRUE(std::filesystem::is_directory(data));
  EXPECT_FALSE(std::filesystem::exists(tmp.path() + "unused"));
  EXPECT_FALSE(std::filesystem::exists(home + "/.local/share/quellmoor")) << "wrote into the user's directory";

  ASSERT_TRUE(std::filesystem::exists(shot)) << run.output;
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 960);
  EXPECT_EQ(rgba->h, 640);
  std::set<uint32_t> colours;
  for (int y = 0; y < rgba->h; y += 4) {
    for (int x = 0; x < rgba->w; x += 4) {
      const engine::Color4B c = testsupport::pixelAt(rgba, x, y);
      colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
  }
  SDL_FreeSurface(rgba);
  EXPECT_GT(colours.size(), 1u) << "the first frames are all one colour";
  std::cout << "screenshot: " << shot << "\n";
}

// One frame and out, as the launch benchmark runs it: the sound library starts loading after the first frame, so
// the shutdown meets its loading under way, and the process must still end at once, every time.
TEST(DesktopSmokeTest, OneFrameEndsCleanlyWhileTheSoundLibraryIsStillLoading) {
  testsupport::TempDir tmp;
  const std::string home = tmp.path() + "home";
  std::filesystem::create_directories(home);
  for (int i = 0; i < 5; ++i) {
    ProcessRun run = runDesktop({"--frames", "1", "--data-dir", tmp.path() + "data" + std::to_string(i)},
                                {"HOME=" + home, "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"},
                                tmp.path() + "one.log", std::chrono::seconds(20));
    ASSERT_EQ(run.status, 0) << "run " << i << ": " << run.output;
  }
}

TEST(DesktopSmokeTest, TheDataDirectoryComesFromTheVariableWithoutTheOptionAndBadArgumentsAreRefused) {
  testsupport::TempDir tmp;
  const std::string home = tmp.path() + "home";
  std::filesystem::create_directories(home);
  const std::string data = tmp.path() + "from-env";
  ProcessRun run =
      runDesktop({"--frames", "3"},
                 {"HOME=" + home, "QUELLMOOR_DATA_DIR=" + data, "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"},
                 tmp.path() + "run.log");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("saves in " + data + "/"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::is_directory(data));

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--frames", "zero"}, {"--frames"}, {"--data-dir"}, {"--fullscreen"}}) {
    ProcessRun refused = runDesktop(bad, {"HOME=" + home, "SDL_VIDEODRIVER=offscreen"}, tmp.path() + "bad.log");
    EXPECT_EQ(refused.status, 2) << bad[0] << ": " << refused.output;
  }
}
