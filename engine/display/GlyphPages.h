#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "engine/display/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Label;

// The glyphs of every label of one font and size, rasterised once with SDL_ttf and packed into pages shared by all
// of them, so that a label draws as a quad per glyph through the sprites' batch instead of a texture of its own.
// Glyphs are placed where SDL_ttf puts them when it renders the whole line (the pen positions are what SDL_ttf
// measures, kerning included), so the quads give the picture a whole-line texture gave.
class GlyphPages {
 public:
  explicit GlyphPages(SDL_Renderer* renderer);
  ~GlyphPages();
  GlyphPages(const GlyphPages&) = delete;
  GlyphPages& operator=(const GlyphPages&) = delete;

  // A label's text as quads in its node space, for a point size and an outline width in output pixels. The text's
  // quads are white glyphs to be tinted with the label's colour, or with an outline, glyphs of the fill over the
  // outline in their own colours (tinted false); the shadow's are white, to be tinted with the shadow colour and
  // drawn at the shadow offset.
  struct Text {
    std::vector<Renderer::Quad> shadow, text;
    bool tinted = true;
  };
  // False, with nothing laid out, when the font cannot be had.
  bool layOut(const Label& label, int pointSize, int outline, Text& text);

  uint64_t glyphsRendered() const { return rendered_; }
  uint64_t pagesMade() const { return pagesMade_; }

  static constexpr int kPageSize = 512;

 private:
  enum class Style : uint8_t { Fill, Silhouette, Outlined };
  // Where a rasterised glyph is drawn from, and its quad's place in the frame of the glyph rendered alone. No page:
  // the glyph has no pixels.
  struct Glyph {
    SDL_Texture* page = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };
  struct GlyphKey {
    uint32_t codepoint;
    Style style;
    int outline;
    uint32_t fill, outlineColour;  // packed; zero where the style takes no colour
    auto operator<=>(const GlyphKey&) const = default;
  };
  // Where each glyph of a line starts in the line's frame (the frame of SDL_ttf's render of the line alone).
  struct Line {
    std::vector<uint32_t> codepoints;
    std::vector<int> x;
    int width = 0, height = 0;
  };
  struct Face {
    std::string file;
    int pointSize = 0;
    std::map<GlyphKey, Glyph> glyphs;
    std::map<std::string, Line> lines;
    SDL_Texture* page = nullptr;  // the page new glyphs go into
    int pageSize = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };

  Face* faceFor(const std::string& file, int pointSize);
  const Line& lineOf(Face& face, TTF_Font* font, const std::string& text);
  const Glyph& glyphOf(Face& face, uint32_t codepoint, Style style, int outline, const Color3B& fill,
                       const Color4B& outlineColour);
  SDL_Surface* rasterise(const Face& face, uint32_t codepoint, Style style, int outline, const Color3B& fill,
                         const Color4B& outlineColour);
  void pack(Face& face, SDL_Surface* surface, Glyph& glyph);

  SDL_Renderer* renderer_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
  std::vector<SDL_Texture*> pages_;
  uint64_t rendered_ = 0;
  uint64_t pagesMade_ = 0;
  bool pageFailed_ = false;
};

}  // namespace engine
