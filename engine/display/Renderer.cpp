#include "engine/display/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/display/GlyphPages.h"
#include "engine/display/Label.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Transition.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

Renderer* gAttached = nullptr;

double threadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

}  // namespace

// A label's text laid out in glyph quads, kept in Label::rendererHandle.
struct Renderer::LaidOutText {
  std::weak_ptr<int> owner;
  uint64_t revision = 0;
  Color3B color;
  int pointSize = 0;
  Size size;
  GlyphPages::Text text;
};

namespace {

// An upright rectangle whose picture runs across it a quarter turned and mirrored (its u axis goes down the
// screen where a plain picture's goes across).
bool isTransposedRectangle(const Renderer::Corner (&c)[4]) {
  const float ex = c[1].x - c[0].x, ey = c[1].y - c[0].y;  // along the picture's top edge
  const float fx = c[3].x - c[0].x, fy = c[3].y - c[0].y;  // down its left edge
  const bool upright =
      (std::fabs(ey) < 1e-3f && std::fabs(fx) < 1e-3f) || (std::fabs(ex) < 1e-3f && std::fabs(fy) < 1e-3f);
  if (!upright) return false;
  const float du1 = c[1].u - c[0].u, dv1 = c[1].v - c[0].v;
  const float du3 = c[3].u - c[0].u, dv3 = c[3].v - c[0].v;
  const bool screenMirrored = (ex * fy - ey * fx) < 0;
  const bool pictureMirrored = (du1 * dv3 - dv1 * du3) < 0;
  const bool quarterTurned =
      std::fabs(ex) > std::fabs(ey) ? std::fabs(dv1) > std::fabs(du1) : std::fabs(du1) > std::fabs(dv1);
  return screenMirrored != pictureMirrored && quarterTurned;
}

// Keeps the GL driver that the first accelerated renderer loaded in memory for the rest of the process: SDL
// unloads it with the last GL window, and loading Mesa's software GL again for the next renderer costs a good
// part of a second (tests and benchmarks make many), besides leaving the driver's own allocations unattributable.
// Done as a renderer goes rather than as it is made: walking every library loaded cost the first frame 0.6 ms.
void keepDriverLoaded() {
#if defined(__linux__)
  static bool done = false;
  if (done) return;
  done = true;
  // The names first, then the dlopen calls: dlopen inside the walk takes the loader's locks in the opposite order
  // to a dlopen on another thread (the sound library's), and the two wait for each other for ever.
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0])
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
  if (!window) return nullptr;
  std::unique_ptr<Renderer> r(new Renderer());
  r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!r->renderer_) {
    // The context attributes the game asked for may be more than the driver has; try its defaults.
    SDL_GL_ResetAttributes();
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r->renderer_) {
    logError("Renderer", "cannot draw into the window: %s", SDL_GetError());
    return nullptr;
  }
  r->startDrawing();
  return r;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, Preference preference) {
  if (width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<Renderer> r(new Renderer());
  if (preference == Preference::Accelerated && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    r->ownVideo_ = true;
    r->ownWindow_ =
        SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1, SDL_WINDOW_HIDDEN);
    if (r->ownWindow_) {
      r->renderer_ = SDL_CreateRenderer(r->ownWindow_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r->renderer_) {
      if (r->ownWindow_) SDL_DestroyWindow(r->ownWindow_);
      r->ownWindow_ = nullptr;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      r->ownVideo_ = false;
    }
  }
  if (!r->renderer_) {
    // The software renderer on a plain surface works without any video driver.
    r->ownSurface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->ownSurface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->ownSurface_);
  }
  if (!r->renderer_) {
    logError("Renderer", "cannot make an offscreen renderer: %s", SDL_GetError());
    return nullptr;
  }
  r->startDrawing();
  r->output_ = SDL_CreateTexture(r->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!r->output_) {
    logError("Renderer", "cannot make a %d x %d target: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(r->output_, SDL_BLENDMODE_NONE);
  r->beginTarget(r->output_);
  r->clear();
  return r;
}

void Renderer::startDrawing() {
  batch_ = std::make_unique<Batch>();
  software_ = getDriverName() == "software";
  findDriverFlush();
  quadKey_ = newQuadKey();
}

void Renderer::readFrameSize() {
  frameWidth_ = getOutputWidth();
  frameHeight_ = getOutputHeight();
  frameRight_ = static_cast<float>(frameWidth_);
  frameBottom_ = static_cast<float>(frameHeight_);
}

uint64_t Renderer::newQuadKey() {
  static uint64_t last = 0;
  return ++last;
}

bool Renderer::ownsHandle(const std::weak_ptr<int>& owner) const {
  return !owner.expired() && !owner.owner_before(token_) && !token_.owner_before(owner);
}

Renderer::~Renderer() {
  detachFromDirector();
  // Handles left in textures and labels see the token expire and leave their SDL textures alone: destroying the
  // renderer frees them all.
  token_.reset();
  glyphs_.reset();
  if (renderer_) {
    // Before the window that holds the GL driver can go.
    if (!software_) keepDriverLoaded();
    // Back to the default target first: SDL's software renderer leaks when destroyed while drawing into one.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyRenderer(renderer_);
  }
  if (ownSurface_) SDL_FreeSurface(ownSurface_);
  if (ownWindow_) SDL_DestroyWindow(ownWindow_);
  if (ownVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Renderer::getDriverName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
  return info.name ? info.name : "";
}

int Renderer::getOutputWidth() const {
  int w = 0, h = 0;
  if (output_) {
    SDL_QueryTexture(output_, nullptr, nullptr, &w, &h);
  } else if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  return w;
}

int Renderer::getOutputHeight() const {
  int w = 0, h = 0;
  if (output_) {
    SDL_QueryTexture(output_, nullptr, nullptr, &w, &h);
  } else if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  return h;
}

void Renderer::attachToDirector() {
  gAttached = this;
  attached_ = true;
  Director::getInstance()->setDrawHook([this] {
    render();
    if (!isOffscreen()) present();
  });
}

void Renderer::detachFromDirector() {
  if (!attached_) return;
  attached_ = false;
  if (gAttached == this) {
    gAttached = nullptr;
    Director::getInstance()->setDrawHook(nullptr);
  }
}

AffineTransform Renderer::designToPixels() const {
  const float outH = static_cast<float>(getOutputHeight());
  const Director* director = Director::getInstance();
  const float designH = director->getVisibleSize().height;
  const float s = designH > 0 ? outH / designH : 1.0f;
  const Vec2 origin = director->getVisibleOrigin();
  AffineTransform t;
  t.a = s;
  t.b = 0;
  t.c = 0;
  t.d = -s;
  t.tx = -origin.x * s;
  t.ty = outH + origin.y * s;
  return t;
}

void Renderer::beginTarget(SDL_Texture* target) {
  flush();
  SDL_SetRenderTarget(renderer_, target);
}

void Renderer::clear() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
  SDL_RenderClear(renderer_);
}

void Renderer::render() {
  if (!renderer_) return;
  readFrameSize();
  Director* director = Director::getInstance();
  if (const uint64_t revision = contentRevision_.load(std::memory_order_relaxed); revision != preparedRevision_) {
    preparedRevision_ = revision;
    if (director->getTransition()) prepareTree(director->getOutgoingScene());
    prepareTree(director->getRunningScene());
  }
  beginTarget(output_);
  clear();
  firstBatchDue_ = true;
  if (TransitionScene* transition = director->getTransition()) {
    if (Scene* out = director->getOutgoingScene()) visitTree(out);
    if (Scene* in = director->getRunningScene()) drawWipe(in, transition->getProgress());
  } else if (Scene* scene = director->getRunningScene()) {
    visitTree(scene);
  }
  flush();
  endFrame();
}

void Renderer::renderTree(Node* root) {
  if (!renderer_) return;
  readFrameSize();
  if (const uint64_t revision = contentRevision_.load(std::memory_order_relaxed); revision != preparedRevision_) {
    preparedRevision_ = revision;
    prepareTree(root);
  }
  beginTarget(output_);
  clear();
  firstBatchDue_ = root != nullptr;
  if (root) visitTree(root);
  flush();
  endFrame();
}

void Renderer::endFrame() {
  firstBatchDue_ = false;
  if (packing_) return;
  packing_ = true;
  // The quads of the first frame are made again, and before the next frame draws the tree packs its pictures.
  quadKey_ = newQuadKey();
  preparedRevision_ = ~contentRevision_.load(std::memory_order_relaxed);
}

void Renderer::present() {
  if (!renderer_) return;
  flush();
  if (!output_) SDL_RenderPresent(renderer_);
}

void Renderer::visitTree(Node* root) { root->visit(*this, designToPixels(), 255); }

void Renderer::prepareTree(Node* node) {
  if (!node || !node->isVisible()) return;
  node->prepareToDraw(*this);
  for (Node* child : node->getChildren()) prepareTree(child);
}

void Renderer::drawWipe(Node* incoming, float progress) {
  const int w = getOutputWidth(), h = getOutputHeight();
  if (progress <= 0 || w <= 0 || h <= 0) return;
  if (!wipeTarget_ || wipeWidth_ != w || wipeHeight_ != h) {
    flush();
    if (wipeTarget_) SDL_DestroyTexture(wipeTarget_);
    wipeTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    wipeWidth_ = w;
    wipeHeight_ = h;
    if (!wipeTarget_) {
      logError("Renderer", "cannot make the wipe's target: %s", SDL_GetError());
      visitTree(incoming);
      return;
    }
    SDL_SetTextureBlendMode(wipeTarget_, SDL_BLENDMODE_NONE);
  }
  // The incoming scene in full, then only the swept part of it over the outgoing one.
  beginTarget(wipeTarget_);
  clear();
  visitTree(incoming);
  beginTarget(output_);

  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float cx = W / 2, cy = H / 2;
  // Clockwise from twelve o'clock, in pixels (y down): direction (sin a, -cos a).
  auto edgePoint = [&](double a) {
    const double dx = std::sin(a), dy = -std::cos(a);
    double t = 1e30;
    if (std::fabs(dx) > 1e-9) t = std::min(t, cx / std::fabs(dx));
    if (std::fabs(dy) > 1e-9) t = std::min(t, cy / std::fabs(dy));
    return SDL_FPoint{static_cast<float>(cx + dx * t), static_cast<float>(cy + dy * t)};
  };
  const double sweep = std::min(1.0f, progress) * 2 * std::numbers::pi;
  const double corner = std::atan2(cx, cy);
  const double cornerAngles[4] = {corner, std::numbers::pi - corner, std::numbers::pi + corner,
                                  2 * std::numbers::pi - corner};
  const SDL_FPoint corners[4] = {{W, 0}, {W, H}, {0, H}, {0, 0}};
  std::vector<SDL_FPoint> rim{edgePoint(0)};
  for (int i = 0; i < 4; ++i) {
    if (cornerAngles[i] < sweep) rim.push_back(corners[i]);
  }
  rim.push_back(edgePoint(sweep));
  std::vector<SDL_Vertex> v;
  v.reserve(rim.size() + 1);
  const SDL_Color white{255, 255, 255, 255};
  v.push_back({{cx, cy}, white, {cx / W, cy / H}});
  for (const SDL_FPoint& p : rim) v.push_back({p, white, {p.x / W, p.y / H}});
  std::vector<int> idx;
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
    idx.insert(idx.end(), {0, i, i + 1});
  }
  SDL_RenderGeometry(renderer_, wipeTarget_, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
  ++stats_.geometryCalls;
}

void Renderer::pushQuad(SDL_Texture* texture, const Corner (&c)[4], const Color4B& color) {
  // Nothing to draw off the output.
  if (frameWidth_ <= 0 || frameHeight_ <= 0) readFrameSize();
  const float W = static_cast<float>(frameWidth_), H = static_cast<float>(frameHeight_);
  const float minX = least(least(c[0].x, c[1].x), least(c[2].x, c[3].x));
  const float maxX = most(most(c[0].x, c[1].x), most(c[2].x, c[3].x));
  const float minY = least(least(c[0].y, c[1].y), least(c[2].y, c[3].y));
  const float maxY = most(most(c[0].y, c[1].y), most(c[2].y, c[3].y));
  if (maxX < 0 || maxY < 0 || minX > W || minY > H || color.a == 0) return;
  if (texture != batchTexture_) flush();
  batchTexture_ = texture;
  const SDL_Color sc{color.r, color.g, color.b, color.a};
  if (software_ && isTransposedRectangle(c)) {
    // SDL's software renderer turns two triangles that make an upright rectangle into a blit, and gets a picture
    // mirrored across its diagonal wrong; four triangles around the centre keep it on the triangle path.
    const SDL_Vertex mid{
        {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}, sc, {(c[0].u + c[2].u) / 2, (c[0].v + c[2].v) / 2}};
    SDL_Vertex* v = batch_->add(12);
    for (int i = 0; i < 4; ++i) {
      const Corner& from = c[i];
      const Corner& to = c[(i + 1) % 4];
      v[3 * i] = {{from.x, from.y}, sc, {from.u, from.v}};
      v[3 * i + 1] = {{to.x, to.y}, sc, {to.u, to.v}};
      v[3 * i + 2] = mid;
    }
  } else {
    SDL_Vertex* v = batch_->add(6);
    static constexpr int kCorner[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
      const Corner& k = c[kCorner[i]];
      v[i] = {{k.x, k.y}, sc, {k.u, k.v}};
    }
  }
  ++stats_.quads;
}

void Renderer::flush() {
  if (!batch_ || batch_->count == 0) return;
  if (timeHandOver_) {
    const double before = threadCpuNs();
    submitBatch(batch_->vertices.data(), batch_->count);
    stats_.handOverNs += threadCpuNs() - before;
  } else {
    submitBatch(batch_->vertices.data(), batch_->count);
  }
  ++stats_.geometryCalls;
  batch_->count = 0;
  batchTexture_ = nullptr;
}

void Renderer::drawQuad(const Quad& q, const AffineTransform& t, const Color4B& color) {
  writeQuad(q, t.a, t.b, t.c, t.d, t.tx, t.ty, color);
}

void Renderer::pushSoftwareQuad(const Quad& q, const float (&x)[4], const float (&y)[4], const Color4B& color) {
  const Corner corners[4] = {{x[0], y[0], q.uv[0][0], q.uv[0][1]},
                             {x[1], y[1], q.uv[1][0], q.uv[1][1]},
                             {x[2], y[2], q.uv[2][0], q.uv[2][1]},
                             {x[3], y[3], q.uv[3][0], q.uv[3][1]}};
  pushQuad(q.texture, corners, color);
}

Renderer::LaidOutText* Renderer::laidOut(Label& label) {
  if (!renderer_ || label.getString().empty()) return nullptr;
  const Size& size = label.getContentSize();
  if (size.width <= 0 || size.height <= 0) return nullptr;
  // Rasterise at the output's scale so text stays sharp in a large window.
  const float scale = std::max(0.01f, std::fabs(designToPixels().a));
  const int pointSize = std::max(1, static_cast<int>(std::lround(label.getFontSize() * scale)));
  const int outline = static_cast<int>(std::lround(label.getOutlineWidth() * scale));
  auto* cached = static_cast<LaidOutText*>(label.rendererHandle.get());
  if (cached && ownsHandle(cached->owner) && cached->revision == label.getRevision() &&
      cached->color == label.getColor() && cached->pointSize == pointSize && cached->size == size) {
    return cached;
  }
  auto fresh = std::make_shared<LaidOutText>();
  fresh->owner = token_;
  fresh->revision = label.getRevision();
  fresh->color = label.getColor();
  fresh->pointSize = pointSize;
  fresh->size = size;
  label.rendererHandle = fresh;
  if (!glyphs_) glyphs_ = std::make_unique<GlyphPages>(renderer_);
  if (!glyphs_->layOut(label, pointSize, outline, fresh->text)) return nullptr;
  ++stats_.textRenders;
  stats_.glyphRenders = glyphs_->glyphsRendered();
  stats_.glyphPages = glyphs_->pagesMade();
  return fresh.get();
}

void Renderer::prepareLabel(Label& label) { laidOut(label); }

void Renderer::drawLabel(Label& label, const AffineTransform& t, uint8_t opacity) {
  const LaidOutText* cached = laidOut(label);
  if (!cached) return;
  const GlyphPages::Text& text = cached->text;
  if (label.hasShadow() && !text.shadow.empty()) {
    const Vec2& off = label.getShadowOffset();
    AffineTransform shifted = t;
    shifted.tx += t.a * off.x + t.c * off.y;
    shifted.ty += t.b * off.x + t.d * off.y;
    const Color4B& sh = label.getShadowColor();
    const Color4B tint{sh.r, sh.g, sh.b, static_cast<uint8_t>(unsigned(opacity) * sh.a / 255)};
    for (const Quad& q : text.shadow) drawQuad(q, shifted, tint);
  }
  const Color3B& c = label.getColor();
  const Color4B tint = text.tinted ? Color4B{c.r, c.g, c.b, opacity} : Color4B{255, 255, 255, opacity};
  for (const Quad& q : text.text) drawQuad(q, t, tint);
}

SDL_Surface* Renderer::readPixels() {
  if (!renderer_) return nullptr;
  flush();
  const int w = getOutputWidth(), h = getOutputHeight();
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    logError("Renderer", "cannot read the pixels back: %s", SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool Renderer::savePng(const std::string& path) {
  SDL_Surface* s = readPixels();
  if (!s) return false;
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) logError("Renderer", "cannot write %s: %s", path.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
