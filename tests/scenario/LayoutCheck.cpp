#include "scenario/LayoutCheck.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "actors/BgObject.h"
#include "actors/HeroObject.h"
#include "actors/StuffObject.h"
#include "actors/ZombieDogObject.h"
#include "actors/ZombieObject.h"
#include "app/ProgressView.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;

namespace layout {

const char* nameOf(Fault fault) {
  switch (fault) {
    case Fault::OffScreen: return "off the screen";
    case Fault::Overlap: return "overlap";
    case Fault::PastItsPicture: return "past its picture";
    case Fault::LabelOverLabel: return "label over label";
    case Fault::LabelOverControl: return "label over control";
    case Fault::Covered: return "covered";
  }
  return "?";
}

bool Finding::operator<(const Finding& o) const {
  return std::tie(fault, what, other) < std::tie(o.fault, o.what, o.other);
}

std::string describe(const Finding& f) {
  std::string out = std::string(nameOf(f.fault)) + ": " + f.what;
  if (!f.other.empty()) out += " / " + f.other;
  if (!f.taker.empty()) out += " (taken by " + f.taker + ")";
  return out;
}

namespace {

// Edges that meet by less than this (a font's line box, rounding) do not count.
constexpr float kSlack = 1.0f;
// A screen panel: a picture holding buttons, at least this share of the screen.
constexpr float kPanelShare = 0.25f;

Rect worldBox(const Node* n) {
  const Size s = n->getContentSize();
  return n->getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

Rect common(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
  const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

bool meets(const Rect& a, const Rect& b) {
  const Rect c = common(a, b);
  return c.size.width > kSlack && c.size.height > kSlack;
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
         inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

Vec2 centre(const Rect& r) { return Vec2(r.getMidX(), r.getMidY()); }

// Points spread over a box, clear of its edges.
std::vector<Vec2> samples(const Rect& r, int n) {
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      out.emplace_back(r.getMinX() + r.size.width * (i + 0.5f) / n, r.getMinY() + r.size.height * (j + 0.5f) / n);
    }
  }
  return out;
}

bool isAncestor(const Node* a, const Node* n) {
  for (const Node* p = n->getParent(); p; p = p->getParent()) {
    if (p == a) return true;
  }
  return false;
}

bool related(const Node* a, const Node* b) { return a == b || isAncestor(a, b) || isAncestor(b, a); }

const StuffObject* itemOf(const Node* n) {
  for (const Node* p = n; p; p = p->getParent()) {
    if (auto* item = dynamic_cast<const StuffObject*>(p)) return item;
  }
  return nullptr;
}

// The hero, a zombie or a dog whose skeleton the node dresses, or empty.
std::string figureOf(const Node* n) {
  for (const Node* p = n; p; p = p->getParent()) {
    if (dynamic_cast<const HeroObject*>(p)) return "the hero";
    if (dynamic_cast<const ZombieObject*>(p)) return "a zombie";
    if (dynamic_cast<const ZombieDogObject*>(p)) return "a dog";
  }
  return "";
}

// Scenery, which scrolls with the stage: its doors and search buttons leave the screen as the stage scrolls.
bool inScenery(const Node* n) {
  for (const Node* p = n; p; p = p->getParent()) {
    if (dynamic_cast<const BgObject*>(p)) return true;
  }
  return false;
}

bool inSkeleton(const Node* n) {
  for (const Node* p = n; p; p = p->getParent()) {
    if (dynamic_cast<const Skeleton*>(p)) return true;
  }
  return false;
}

std::string pictureFile(const Sprite* s) {
  if (!s->getTexture()) return "a picture";
  std::string name = s->getTexture()->getName();
  const size_t at = name.rfind("/res/");
  return at == std::string::npos ? name : name.substr(at + 5);
}

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string textOn(const Button* b) {
  if (!b->getTitleText().empty()) return trimmed(b->getTitleText());
  for (const Node* child : b->getChildren()) {
    if (auto* label = dynamic_cast<const Label*>(child)) return trimmed(label->getString());
  }
  return "";
}

// A button's own picture is the button.
bool isButtonPicture(const Node* n) {
  auto* b = dynamic_cast<const Button*>(n->getParent());
  return b && b->getNormalPicture() == n;
}

// The alpha (0 to 255) at the middle of a sprite's picture: 0 without a picture, 255 for one without alpha.
int alphaAtMiddle(const Sprite* s) {
  const Texture* t = s->getTexture();
  if (!t || !t->getSurface()) return 0;
  SDL_Surface* surface = t->getSurface();
  if (surface->format->BytesPerPixel != 4) return 255;
  const Rect& r = s->getTextureRect();
  const int x = std::clamp(static_cast<int>(r.getMidX()), 0, surface->w - 1);
  const int y = std::clamp(static_cast<int>(r.getMidY()), 0, surface->h - 1);
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  uint32_t pixel = 0;
  std::memcpy(&pixel, row + x * 4, 4);
  uint8_t red, green, blue, alpha;
  SDL_GetRGBA(pixel, surface->format, &red, &green, &blue, &alpha);
  return alpha;
}

struct Element {
  const Node* node;
  std::string name;
  Rect box;
  bool byHandler = false;  // hit-tested by the screen's own handler by its box
};

class Checker {
 public:
  explicit Checker(const Screen& screen) : screenInfo_(screen) {
    scene_ = Director::getInstance()->getRunningScene();
    const Size visible = Director::getInstance()->getVisibleSize();
    screen_ = Rect(0, 0, visible.width, visible.height);
    dispatcher_ = Director::getInstance()->getEventDispatcher();
  }

  std::vector<Finding> run() {
    if (!scene_) return {};
    size_t next = 0;
    scene_->walkInDrawOrder([&](Node* n) { order_[n] = next++; });
    findPanels();
    collect();
    offScreen();
    overlaps();
    pastPictures();
    labelsOverLabels();
    labelsOverControls();
    covered();
    return std::vector<Finding>(found_.begin(), found_.end());
  }

 private:
  std::string nameOfNode(const Node* n) const {
    for (const std::vector<Named>* named : {&screenInfo_.hitPictures, &screenInfo_.shownPictures}) {
      for (const Named& h : *named) {
        if (h.node == n) return h.name;
      }
    }
    if (auto* b = dynamic_cast<const Button*>(n)) {
      if (const StuffObject* item = itemOf(b)) {
        if (b == item->bagButton) return "tile of " + item->name;
        if (b == item->detailButton) return "item " + item->name;
        return "pick-up of " + item->name;
      }
      const std::string picture = b->getNormalPicture() ? pictureFile(b->getNormalPicture()) : "a button";
      const std::string text = textOn(b);
      return text.empty() ? picture : picture + " \"" + text + "\"";
    }
    if (auto* l = dynamic_cast<const Label*>(n)) return "label \"" + trimmed(l->getString()) + "\"";
    if (std::string figure = figureOf(n); !figure.empty()) return figure;
    if (auto* s = dynamic_cast<const Sprite*>(n)) {
      if (const StuffObject* item = itemOf(s); item && s == item->stuffSprite) return "picture of " + item->name;
      return pictureFile(s);
    }
    return "a node";
  }

  size_t orderOf(const Node* n) const {
    auto it = order_.find(n);
    return it == order_.end() ? 0 : it->second;
  }

  // Modal panels, as the dispatcher hands out touches, and the big pictures that hold buttons.
  void findPanels() {
    for (float x = 8; x < screen_.size.width; x += 32) {
      for (float y = 8; y < screen_.size.height; y += 32) {
        Node* taker = dispatcher_->takerAt(Vec2(x, y));
        if (taker && !dynamic_cast<Button*>(taker)) modal_.insert(taker);
      }
    }
    panels_.assign(modal_.begin(), modal_.end());
    const float big = kPanelShare * screen_.size.width * screen_.size.height;
    walk(scene_, [&](const Node* n) {
      auto* s = dynamic_cast<const Sprite*>(n);
      if (!s || !s->isVisibleInTree()) return;
      const Rect box = worldBox(s);
      if (box.size.width * box.size.height < big) return;
      for (const Node* child : s->getChildren()) {
        if (dynamic_cast<const Button*>(child)) {
          panels_.push_back(s);
          return;
        }
      }
    });
  }

  // Drawn beneath a panel that is not its own: not part of what the panel's screen shows.
  bool underPanel(const Node* n, const Rect& box) const {
    for (const Node* p : panels_) {
      if (p == n || isAncestor(p, n) || orderOf(p) < orderOf(n) || !p->isVisibleInTree()) continue;
      if (worldBox(p).containsPoint(centre(box))) return true;
    }
    return false;
  }

  static void walk(const Node* n, const std::function<void(const Node*)>& visit) {
    for (const Node* child : n->getChildren()) {
      visit(child);
      walk(child, visit);
    }
  }

  bool hits(const Element& e, const Vec2& p) const {
    if (e.byHandler) return e.box.containsPoint(p);
    return static_cast<const Button*>(e.node)->hitTest(p);
  }

  // Who a touch beginning at p goes to: the element's node, another button, a panel, or null for the handlers.
  const Node* takerAt(const Vec2& p) const { return dispatcher_->takerAt(p); }

  bool shadowedAt(const Vec2& p) const {
    const Node* taker = takerAt(p);
    return taker && modal_.count(taker);
  }

  void collect() {
    walk(scene_, [&](const Node* n) {
      if (!n->isVisibleInTree() || !n->isRunning()) return;
      if (auto* b = dynamic_cast<const Button*>(n)) {
        if (b->isEnabled()) addControl(n, false);
      } else if (auto* l = dynamic_cast<const Label*>(n)) {
        const Rect box = worldBox(l);
        if (!trimmed(l->getString()).empty() && l->getDisplayedOpacity() > 0 && meets(box, screen_) &&
            !underPanel(l, box)) {
          labels_.push_back({l, nameOfNode(l), box});
        }
      } else if (auto* s = dynamic_cast<const Sprite*>(n)) {
        const Rect box = worldBox(s);
        if (meets(box, screen_) && !underPanel(s, box) && alphaAtMiddle(s) > 0 && s->getDisplayedOpacity() > 0) {
          pictures_.push_back({s, nameOfNode(s), box});
        }
      }
    });
    for (const Named& h : screenInfo_.hitPictures) {
      if (h.node && h.node->isVisibleInTree() && h.node->isRunning()) addControl(h.node, true);
    }
    for (const Named& h : screenInfo_.shownPictures) {
      if (!h.node || !h.node->isVisibleInTree() || !h.node->isRunning()) continue;
      const Rect box = worldBox(h.node);
      if (meets(box, screen_) && !underPanel(h.node, box)) shown_.push_back({h.node, h.name, box});
    }
  }

  void addControl(const Node* n, bool byHandler) {
    Element e{n, nameOfNode(n), worldBox(n), byHandler};
    if (!meets(e.box, screen_) || underPanel(n, e.box)) return;
    // Beneath a modal panel everywhere it lies on the screen: the panel's screen does not offer it.
    bool reachable = false;
    for (const Vec2& p : samples(common(e.box, screen_), 5)) {
      if (hits(e, p) && !shadowedAt(p)) reachable = true;
    }
    if (reachable) controls_.push_back(e);
  }

  void add(Fault fault, const std::string& what, const std::string& other, const std::string& taker = "") {
    found_.insert({fault, what, other, taker});
  }

  void offScreen() {
    for (const std::vector<Element>* list : {&controls_, &shown_}) {
      for (const Element& e : *list) {
        if (!inside(e.box, screen_) && !inScenery(e.node)) add(Fault::OffScreen, e.name, "");
      }
    }
  }

  void overlaps() {
    for (size_t i = 0; i < controls_.size(); ++i) {
      for (size_t j = i + 1; j < controls_.size(); ++j) {
        const Element& a = controls_[i];
        const Element& b = controls_[j];
        if (related(a.node, b.node)) continue;
        const Rect both = common(common(a.box, b.box), screen_);
        if (both.size.width <= kSlack || both.size.height <= kSlack) continue;
        std::map<std::string, int> takers;
        for (const Vec2& p : samples(both, 7)) {
          if (!hits(a, p) || !hits(b, p)) continue;
          const Node* taker = takerAt(p);
          if (taker == a.node) ++takers[a.name];
          if (taker == b.node) ++takers[b.name];
          if (!taker) ++takers[kScreenHandler];
        }
        if (takers.empty()) continue;
        auto most = std::max_element(takers.begin(), takers.end(),
                                     [](const auto& x, const auto& y) { return x.second < y.second; });
        const bool inOrder = a.name <= b.name;
        add(Fault::Overlap, inOrder ? a.name : b.name, inOrder ? b.name : a.name, most->first);
      }
    }
  }

  // What a label or picture lies on: its parent picture or button, or the frame of the bag tile it shows.
  const Node* frameOf(const Node* n) const {
    const Node* parent = n->getParent();
    if (auto* item = dynamic_cast<const StuffObject*>(parent); item && n == item->stuffSprite) {
      for (const Node* child : item->getChildren()) {
        auto* s = dynamic_cast<const Sprite*>(child);
        if (s && s != n && pictureFile(s) == "iterm_bg.png") return s;
      }
    }
    if (dynamic_cast<const Button*>(parent)) return parent;
    if (auto* s = dynamic_cast<const Sprite*>(parent); s && alphaAtMiddle(s) > 0) return parent;
    return nullptr;
  }

  void pastPictures() {
    auto check = [&](const Element& e) {
      // What lies beneath its parent (a negative depth) is a frame behind it, not something on it.
      if (isButtonPicture(e.node) || inSkeleton(e.node) || e.node->getLocalZOrder() < 0) return;
      const Node* frame = frameOf(e.node);
      if (frame && !inside(e.box, worldBox(frame))) add(Fault::PastItsPicture, e.name, nameOfNode(frame));
    };
    for (const Element& l : labels_) check(l);
    for (const Element& p : pictures_) check(p);
  }

  void labelsOverLabels() {
    for (size_t i = 0; i < labels_.size(); ++i) {
      for (size_t j = i + 1; j < labels_.size(); ++j) {
        const Element& a = labels_[i];
        const Element& b = labels_[j];
        if (related(a.node, b.node) || !meets(a.box, b.box)) continue;
        const bool inOrder = a.name <= b.name;
        add(Fault::LabelOverLabel, inOrder ? a.name : b.name, inOrder ? b.name : a.name);
      }
    }
  }

  bool touches(const Element& control, const Rect& box) const {
    const Rect both = common(control.box, box);
    if (both.size.width <= kSlack || both.size.height <= kSlack) return false;
    for (const Vec2& p : samples(both, 5)) {
      if (hits(control, p)) return true;
    }
    return false;
  }

  void labelsOverControls() {
    for (const Element& l : labels_) {
      for (const Element& c : controls_) {
        if (!related(l.node, c.node) && touches(c, l.box)) add(Fault::LabelOverControl, l.name, c.name);
      }
    }
  }

  // The control a picture belongs to (a button's picture, a hit-tested picture or anything on them, any part of
  // the bag tile a button stands for), or null.
  const Element* controlOf(const Node* picture) const {
    const StuffObject* item = itemOf(picture);
    for (const Element& c : controls_) {
      if (c.node == picture || isAncestor(c.node, picture) || (item && itemOf(c.node) == item)) return &c;
    }
    return nullptr;
  }

  // The innermost panel the node is or lies on, or null.
  const Node* panelOf(const Node* n) const {
    const Node* found = nullptr;
    for (const Node* p : panels_) {
      if ((p == n || isAncestor(p, n)) && (!found || isAncestor(found, p))) found = p;
    }
    return found;
  }

  // Drawn over the element, seen (opaque; a control by its own picture), and neither the element's own nor part of
  // a panel laid over the screen the element belongs to.
  bool coversFrom(const Element& over, const Element& e) const {
    if (orderOf(over.node) <= orderOf(e.node) || related(over.node, e.node)) return false;
    if (const Node* panel = panelOf(over.node); panel && panel != panelOf(e.node)) return false;
    const Sprite* seen = dynamic_cast<const Sprite*>(over.node);
    if (auto* b = dynamic_cast<const Button*>(over.node)) seen = b->getNormalPicture();
    if (seen && (alphaAtMiddle(seen) < 128 || seen->getDisplayedOpacity() < 128)) return false;
    // A bar's fill lies on its own background.
    if (over.node->getParent() == e.node->getParent() && dynamic_cast<const ProgressView*>(e.node->getParent())) {
      return false;
    }
    return true;
  }

  // A picture drawn over a label or control hides it, unless it is a control's own (an overlap, reported so); a
  // shown picture is hidden by any picture, control or label drawn over it.
  void covered() {
    for (const Element& c : controls_) {
      for (const Element& p : pictures_) {
        if (coversFrom(p, c) && !controlOf(p.node) && touches(c, p.box)) add(Fault::Covered, c.name, p.name);
      }
    }
    for (const Element& l : labels_) {
      for (const Element& p : pictures_) {
        if (coversFrom(p, l) && !controlOf(p.node) && meets(l.box, p.box)) add(Fault::Covered, l.name, p.name);
      }
    }
    for (const Element& s : shown_) {
      for (const std::vector<Element>* list : {&pictures_, &controls_, &labels_}) {
        for (const Element& over : *list) {
          if (coversFrom(over, s) && meets(s.box, over.box)) add(Fault::Covered, s.name, over.name);
        }
      }
    }
  }

  const Screen& screenInfo_;
  Scene* scene_ = nullptr;
  Rect screen_;
  EventDispatcher* dispatcher_ = nullptr;
  std::unordered_map<const Node*, size_t> order_;
  std::set<const Node*> modal_;
  std::vector<const Node*> panels_;
  std::vector<Element> controls_, labels_, pictures_, shown_;
  std::set<Finding> found_;
};

}  // namespace

std::vector<Finding> check(const Screen& screen) { return Checker(screen).run(); }

}  // namespace layout
