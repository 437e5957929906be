#pragma once

// The display folder's own: the batch of vertices that goes to SDL in one call, and the writing of one quad into it,
// inline, so that a sprite's visit writes its quad straight from the registers its transform was made in. Only the
// renderer and the sprite include this.

#include <SDL.h>

#include <vector>

#include "engine/display/Renderer.h"

namespace engine {

// Triangles, three vertices each with no index array: SDL checks every index of an indexed batch and reads each
// vertex through it, and a quad's two extra vertices cost less than that. The array keeps its largest size: the
// first count entries are the batch, so that adding a quad only writes it.
struct Renderer::Batch {
  std::vector<SDL_Vertex> vertices;
  int count = 0, capacity = 0;
  SDL_Vertex* add(int n) {
    if (count + n > capacity) {
      vertices.resize(vertices.size() * 2 + 1536);
      capacity = static_cast<int>(vertices.size());
    }
    SDL_Vertex* v = vertices.data() + count;
    count += n;
    return v;
  }
};

// By value, so that they compile to single min and max instructions: std::min of references made branches that
// turning sprites mispredicted.
inline float least(float a, float b) { return b < a ? b : a; }
inline float most(float a, float b) { return a < b ? b : a; }

inline void Renderer::writeQuad(const Quad& q, float a, float b, float c, float d, float tx, float ty, Color4B color) {
  // The corners are the box's, x and y terms apart: eight products instead of sixteen.
  const float ax0 = a * q.x0, ax1 = a * q.x1, bx0 = b * q.x0, bx1 = b * q.x1;
  const float cy0 = c * q.y0 + tx, cy1 = c * q.y1 + tx, dy0 = d * q.y0 + ty, dy1 = d * q.y1 + ty;
  const float x[4] = {ax0 + cy1, ax1 + cy1, ax1 + cy0, ax0 + cy0};
  const float y[4] = {bx0 + dy1, bx1 + dy1, bx1 + dy0, bx0 + dy0};
  if (software_) {
    pushSoftwareQuad(q, x, y, color);
    return;
  }
  // What pushQuad does, for the one case that every sprite of every frame takes.
  if (frameWidth_ <= 0 || frameHeight_ <= 0) readFrameSize();
  const float minX = least(least(x[0], x[1]), least(x[2], x[3]));
  const float maxX = most(most(x[0], x[1]), most(x[2], x[3]));
  const float minY = least(least(y[0], y[1]), least(y[2], y[3]));
  const float maxY = most(most(y[0], y[1]), most(y[2], y[3]));
  if (maxX < 0 || maxY < 0 || minX > frameRight_ || minY > frameBottom_ || color.a == 0) {
    return;
  }
  if (q.texture != batchTexture_) {
    flush();
    batchTexture_ = q.texture;
  }
  // Two triangles: top-left, top-right, bottom-right and top-left, bottom-right, bottom-left.
  // The shared corners are written from registers twice: copying v[0] and v[2] back out of the batch would read
  // what the last few stores wrote, which the processor cannot forward and stalls on.
  SDL_Vertex* v = batch_->add(6);
  const SDL_Color sc{color.r, color.g, color.b, color.a};
  const SDL_Vertex topLeft{{x[0], y[0]}, sc, {q.uv[0][0], q.uv[0][1]}};
  const SDL_Vertex bottomRight{{x[2], y[2]}, sc, {q.uv[2][0], q.uv[2][1]}};
  v[0] = topLeft;
  v[1] = {{x[1], y[1]}, sc, {q.uv[1][0], q.uv[1][1]}};
  v[2] = bottomRight;
  v[3] = topLeft;
  v[4] = bottomRight;
  v[5] = {{x[3], y[3]}, sc, {q.uv[3][0], q.uv[3][1]}};
  ++stats_.quads;
}

}  // namespace engine
