#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class GlyphPages;
class Label;
class Node;
class Texture;

// The one drawing path: an SDL2 renderer that draws the node tree either into a window or into an offscreen
// target texture (tests, screenshots, benchmarks). Design units map to pixels by the output height (the fixed
// height policy); y is upward in design space and downward in SDL. Pictures are uploaded once per Texture and
// kept in its renderer slot: small ones are packed into shared atlas pages, so that sprites of different pictures
// drawn one after another still go to SDL in one call.
class Renderer {
 public:
  enum class Preference {
    Accelerated,  // the GPU driver if there is one (Mesa's GL under SDL's "offscreen" video driver), else software
    Software,     // SDL's software renderer, on a surface: needs no video driver at all
  };

  // Draws into the window; present() shows the frame.
  static std::unique_ptr<Renderer> createForWindow(SDL_Window* window);
  // Draws into a target texture of width x height pixels. Null (with a log line) only when SDL cannot draw at all.
  static std::unique_ptr<Renderer> createOffscreen(int width, int height,
                                                   Preference preference = Preference::Accelerated);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool isOffscreen() const { return output_ != nullptr; }
  // The SDL render driver in use: "opengl", "software", ...
  std::string getDriverName() const;
  SDL_Renderer* getSDLRenderer() const { return renderer_; }
  int getOutputWidth() const;
  int getOutputHeight() const;

  // Makes the director draw through this renderer at the end of every frame (and present, for a window).
  void attachToDirector();
  void detachFromDirector();

  // Draws the director's frame: the running scene, or while a transition runs the frozen outgoing scene and
  // the incoming one uncovered by the clockwise wipe.
  void render();
  // Clears the output and draws one tree alone.
  void renderTree(Node* root);
  void present();
  void setClearColor(const Color4B& color) { clearColor_ = color; }

  // Design units (y up) to output pixels (y down): the transform handed to the scene's visit.
  AffineTransform designToPixels() const;

  // Draws a rectangle of a picture over a box of node space; transform maps node space to output pixels. A
  // rotated rectangle lies a quarter turn clockwise in the texture (its width runs down the texture).
  void drawTexture(Texture* texture, const Rect& textureRect, bool rotated, const Rect& box,
                   const AffineTransform& transform, const Color3B& color, uint8_t opacity, bool flipX = false,
                   bool flipY = false);
  // drawTexture in two halves, so that a sprite works out what does not move with it once: where its picture is
  // drawn from and its box's corners and texture coordinates, then each frame only the transform and colour. A quad
  // is good while its key is getQuadKey() (the renderer, and its atlas pages on or off).
  struct Quad {
    SDL_Texture* texture = nullptr;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box in node space
    float uv[4][2] = {};                   // of its top-left, top-right, bottom-right and bottom-left corners
    uint64_t key = 0;
  };
  // False (and the quad left with no key) when there is nothing to draw.
  bool prepareQuad(Texture* texture, const Rect& textureRect, bool rotated, const Rect& box, bool flipX, bool flipY,
                   Quad& quad);
  void drawQuad(const Quad& quad, const AffineTransform& transform, const Color4B& color);
  // drawQuad inline, for a sprite's visit, with the transform's six numbers apart so that a transform just made
  // reaches the quad in registers; defined in QuadBatch.h, which only the renderer and the sprite include.
  inline void writeQuad(const Quad& quad, float a, float b, float c, float d, float tx, float ty, Color4B color);
  uint64_t getQuadKey() const { return quadKey_; }
  // Draws a label: its shadow, then its text over its outline, a quad per glyph from the glyph pages that every
  // label of its font and size shares. The text is laid out once per change.
  void drawLabel(Label& label, const AffineTransform& transform, uint8_t opacity);
  // Lays out a label's text for this renderer (rasterising the glyphs it lacks) unless it is laid out already.
  void prepareLabel(Label& label);
  // Sprites and labels say so when they get a new picture or text: the next frame of every renderer lets the tree
  // upload before it draws.
  static void noteNewContent() { contentRevision_.fetch_add(1, std::memory_order_relaxed); }
  // The SDL copy of a picture alone, uploaded on first use; null for a texture without pixels. Sprites draw from
  // the atlas page instead when the picture is packed.
  SDL_Texture* textureFor(Texture* texture);

  // Pictures of at most this many pixels a side are packed into pages of kAtlasPageSize square, with a border of
  // kAtlasPadding copies of their edge pixels, so that linear filtering reads what it reads in a picture of its
  // own. The software renderer draws every picture from its own texture. A renderer's first page is smaller: the
  // title page needs little room, and making (clearing) a full page cost its first frame some 10 ms. Packing starts
  // with a renderer's second frame: its first draws every picture from a texture of its own, as making even the
  // small page (the GL driver clears its memory) held up the game's first frame shown by 1.6 ms.
  static constexpr int kAtlasMaxSide = 512;
  static constexpr int kAtlasPageSize = 2048;
  static constexpr int kAtlasFirstPageSize = 1024;
  static constexpr int kAtlasPadding = 2;
  // Off: every picture is drawn from its own texture (for comparisons). Pictures packed already stay packed.
  void setAtlasEnabled(bool enabled);
  bool isAtlasEnabled() const { return atlasEnabled_ && !software_; }

  // The pixels of the output as drawn so far, RGBA32; the caller frees the surface. Call before present().
  SDL_Surface* readPixels();
  bool savePng(const std::string& path);

  struct Stats {
    uint64_t uploads = 0;        // pictures copied to the renderer
    uint64_t textRenders = 0;    // label texts laid out
    uint64_t glyphRenders = 0;   // glyphs rasterised into the glyph pages
    uint64_t glyphPages = 0;     // glyph pages made
    uint64_t geometryCalls = 0;  // SDL_RenderGeometry calls
    uint64_t quads = 0;          // quads submitted
    uint64_t atlasPages = 0;     // atlas pages made
    // The drawing thread's CPU time spent handing batches to SDL and the driver (their calls and the frame's early
    // flush), counted only while timeHandOver is on: benchmarks tell the tree's own work from SDL's with it.
    double handOverNs = 0;
  };
  const Stats& getStats() const { return stats_; }
  void timeHandOver(bool on) { timeHandOver_ = on; }

 private:
  Renderer() = default;
  // What both kinds of renderer set up once SDL's renderer is made: the batch, the driver's kind, the quad key.
  void startDrawing();
  void beginTarget(SDL_Texture* target);
  void clear();
  void flush();
  // Hands the batch to SDL in the cheapest state that draws the same pixels (RendererBatches.cpp).
  void submitBatch(const SDL_Vertex* vertices, int count);
  // The driver's own flush, where it has one: a software rasteriser starts on what it was given.
  void findDriverFlush();
  // Marks the SDL copy of a picture whose every pixel is opaque.
  static void markOpaque(SDL_Texture* texture);

 public:
  struct Corner {
    float x, y, u, v;
  };

 private:
  // Corners in the order top-left, top-right, bottom-right, bottom-left of the picture.
  void pushQuad(SDL_Texture* texture, const Corner (&corners)[4], const Color4B& color);
  void pushSoftwareQuad(const Quad& quad, const float (&x)[4], const float (&y)[4], const Color4B& color);
  void visitTree(Node* root);
  void prepareTree(Node* node);
  static uint64_t newQuadKey();
  void readFrameSize();
  // After every frame: the first one ended, pictures are packed from the next on.
  void endFrame();
  // Whether a handle kept in a texture or a label is this renderer's.
  bool ownsHandle(const std::weak_ptr<int>& owner) const;
  struct LaidOutText;
  LaidOutText* laidOut(Label& label);
  // Where a sprite's picture is drawn from: the SDL texture, and the picture's place and the texture's size in
  // pixels.
  struct Place {
    SDL_Texture* texture = nullptr;
    float x = 0, y = 0, width = 0, height = 0;
  };
  bool placeFor(Texture* texture, Place& place);
  bool pack(Texture* texture, Place& place);
  void drawWipe(Node* incoming, float progress);

  SDL_Window* ownWindow_ = nullptr;
  SDL_Surface* ownSurface_ = nullptr;
  bool ownVideo_ = false;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* output_ = nullptr;
  SDL_Texture* wipeTarget_ = nullptr;
  int wipeWidth_ = 0, wipeHeight_ = 0;
  Color4B clearColor_{0, 0, 0, 255};
  bool attached_ = false;
  bool software_ = false;
  // The output's size, read once a frame.
  int frameWidth_ = 0, frameHeight_ = 0;
  float frameRight_ = 0, frameBottom_ = 0;

  // Handles kept in textures and labels check this token, so that they never touch a renderer that is gone.
  std::shared_ptr<int> token_ = std::make_shared<int>(0);

  bool timeHandOver_ = false;
  bool atlasEnabled_ = true;
  bool packing_ = false;  // from the end of the first frame on
  // New for every renderer and every change of atlasEnabled_: quads made before are made again.
  uint64_t quadKey_ = 0;
  // The page that new pictures are packed into, on shelves filled left to right, top to bottom.
  struct AtlasPage;
  std::shared_ptr<AtlasPage> page_;
  int pageSize_ = 0;  // the side of page_
  int pagesMade_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;

  std::unique_ptr<GlyphPages> glyphs_;
  static inline std::atomic<uint64_t> contentRevision_{0};
  uint64_t preparedRevision_ = ~uint64_t(0);

  // Consecutive quads of one texture go to SDL in one call.
  struct Batch;
  std::unique_ptr<Batch> batch_;
  SDL_Texture* batchTexture_ = nullptr;
  // While a frame is drawn and its first batch is not yet with the driver.
  bool firstBatchDue_ = false;
  void* driverFlush_ = nullptr;  // glFlush, where the driver is GL

  Stats stats_;
};

}  // namespace engine
