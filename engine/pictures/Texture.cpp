#include "engine/pictures/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

// One picture's decoding, shared by the texture and the worker.
struct Texture::Decoding {
  enum class State { Queued, Running, Done };
  std::string path;
  State state = State::Queued;
  SDL_Surface* surface = nullptr;  // RGBA32, or null when the pixels could not be read
  std::string error;
};

namespace {

// The file's pixels as RGBA32, or null with the reason.
SDL_Surface* decode(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return nullptr;
  }
  // Most pictures decode as RGBA already: converting them anyway cost a copy of every one (the title picture's
  // was 2 ms of the launch).
  if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (!converted) error = SDL_GetError();
  SDL_FreeSurface(loaded);
  return converted;
}

uint32_t bigEndian(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The size a PNG file's header gives, when its chunks run whole from the header to the end chunk: a file cut short
// is read at once, and so becomes a placeholder at once.
bool pngSize(const std::string& path, int& width, int& height) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[8 + 8 + 13];
  bool ok = std::fread(head, 1, sizeof head, file) == sizeof head && std::memcmp(head, kSignature, 8) == 0 &&
            bigEndian(head + 8) == 13 && std::memcmp(head + 12, "IHDR", 4) == 0;
  if (ok) {
    width = static_cast<int>(bigEndian(head + 16));
    height = static_cast<int>(bigEndian(head + 20));
    ok = width > 0 && height > 0 && std::fseek(file, 4, SEEK_CUR) == 0;  // past the header's check sum
  }
  long at = ok ? std::ftell(file) : 0;
  ok = ok && std::fseek(file, 0, SEEK_END) == 0;
  const long end = ok ? std::ftell(file) : 0;
  bool ended = false;
  while (ok && !ended) {
    unsigned char chunk[8];
    ok = std::fseek(file, at, SEEK_SET) == 0 && std::fread(chunk, 1, 8, file) == 8;
    const long length = static_cast<long>(bigEndian(chunk));
    ok = ok && length >= 0 && length <= end && at + 12 + length <= end;
    ended = ok && std::memcmp(chunk + 4, "IEND", 4) == 0;
    at += 12 + length;
  }
  std::fclose(file);
  return ok && ended;
}

bool gDecoderGone = false;

// The worker that decodes pictures in the order they were asked for. Textures that outlive it (the cache's, at the
// process's end) find it gone, with nothing of theirs running.
class Decoder {
 public:
  static Decoder* instance() {
    static Decoder decoder;
    return gDecoderGone ? nullptr : &decoder;
  }
  std::mutex mutex;
  std::condition_variable changed;

  void add(const std::shared_ptr<Texture::Decoding>& job) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    queue_.push_back(job);
    changed.notify_all();
  }

 private:
  ~Decoder() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop_ = true;
      changed.notify_all();
    }
    if (worker_.joinable()) worker_.join();
    gDecoderGone = true;
  }
  void run() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
      changed.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      std::shared_ptr<Texture::Decoding> job = queue_.front();
      queue_.pop_front();
      // Taken already by a texture that could not wait.
      if (job->state != Texture::Decoding::State::Queued) continue;
      job->state = Texture::Decoding::State::Running;
      lock.unlock();
      std::string error;
      SDL_Surface* surface = decode(job->path, error);
      lock.lock();
      job->surface = surface;
      job->error = error;
      job->state = Texture::Decoding::State::Done;
      changed.notify_all();
    }
  }

  std::deque<std::shared_ptr<Texture::Decoding>> queue_;
  std::thread worker_;
  bool stop_ = false;
};

}  // namespace

bool Texture::startDecoding(const std::string& path) {
  int w = 0, h = 0;
  Decoder* decoder = Decoder::instance();
  if (!decoder || !pngSize(path, w, h)) return false;
  width_ = w;
  height_ = h;
  decoding_ = std::make_shared<Decoding>();
  decoding_->path = path;
  decoder->add(decoding_);
  return true;
}

void Texture::finishDecoding() const {
  std::shared_ptr<Decoding> job = std::move(decoding_);
  Decoder* decoder = Decoder::instance();
  std::unique_lock<std::mutex> lock;
  if (decoder) lock = std::unique_lock<std::mutex>(decoder->mutex);
  if (job->state == Decoding::State::Queued) {
    // Not begun: decoding here is sooner than waiting behind the pictures before it.
    job->state = Decoding::State::Running;
    if (lock) lock.unlock();
    job->surface = decode(job->path, job->error);
    if (lock) lock.lock();
    job->state = Decoding::State::Done;
  }
  if (decoder) decoder->changed.wait(lock, [&job] { return job->state == Decoding::State::Done; });
  if (lock) lock.unlock();
  surface_ = job->surface;
  if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
    logError("Texture", "picture %s is %d x %d, its header said %d x %d", name_.c_str(), surface_->w, surface_->h,
             width_, height_);
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  if (!surface_) {
    // Its size is the header's, which sprites have taken already: the placeholder is of that size.
    logError("Texture", "cannot read picture %s: %s", name_.c_str(), job->error.c_str());
    const_cast<Texture*>(this)->makePlaceholder(width_, height_);
  }
}

bool Texture::init(const std::string& path) {
  name_ = path;
  if (startDecoding(path)) return true;
  std::string error;
  surface_ = decode(path, error);
  if (!surface_) {
    logError("Texture", "cannot read picture %s: %s", path.c_str(), error.c_str());
    makePlaceholder();
    return true;
  }
  width_ = surface_->w;
  height_ = surface_->h;
  return true;
}

bool Texture::init(SDL_Surface* surface, const std::string& name) {
  name_ = name;
  if (!surface) {
    makePlaceholder();
    return true;
  }
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
    surface_ = surface;
  } else {
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!surface_) {
      makePlaceholder();
      return true;
    }
  }
  width_ = surface_->w;
  height_ = surface_->h;
  return true;
}

Texture::~Texture() {
  if (decoding_) {
    // Never needed: a job not begun is dropped, one under way finishes first.
    Decoder* decoder = Decoder::instance();
    std::unique_lock<std::mutex> lock;
    if (decoder) lock = std::unique_lock<std::mutex>(decoder->mutex);
    if (decoding_->state == Decoding::State::Queued) decoding_->state = Decoding::State::Done;
    if (decoder) decoder->changed.wait(lock, [this] { return decoding_->state == Decoding::State::Done; });
    if (decoding_->surface) SDL_FreeSurface(decoding_->surface);
  }
  rendererHandle.reset();
  if (surface_) SDL_FreeSurface(surface_);
}

void Texture::makePlaceholder(int width, int height) {
  // Magenta and black checks: impossible to mistake for real art.
  placeholder_ = true;
  width_ = width;
  height_ = height;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) return;
  auto* pixels = static_cast<uint8_t*>(surface_->pixels);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      uint8_t* p = pixels + y * surface_->pitch + x * 4;
      const bool on = ((x / 8) + (y / 8)) % 2 == 0;
      p[0] = on ? 255 : 0;
      p[1] = 0;
      p[2] = on ? 255 : 0;
      p[3] = 255;
    }
  }
}

TextureCache* TextureCache::getInstance() {
  static TextureCache cache;
  return &cache;
}

Texture* TextureCache::addImage(const std::string& filename) {
  auto it = textures_.find(filename);
  if (it != textures_.end()) return it->second.get();
  std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
  Texture* texture = nullptr;
  if (path.empty()) {
    logError("Texture", "missing picture %s", filename.c_str());
    texture = Texture::createFromSurface(nullptr, filename);
  } else {
    texture = Texture::createFromFile(path);
  }
  if (!texture) return nullptr;
  textures_[filename] = texture;
  return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& filename) const {
  auto it = textures_.find(filename);
  return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::getPlaceholder() {
  if (!placeholder_) placeholder_ = Texture::createFromSurface(nullptr, "placeholder");
  return placeholder_.get();
}

void TextureCache::removeAllTextures() {
  textures_.clear();
  placeholder_.reset();
}

}  // namespace engine
