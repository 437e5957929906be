/*
 * Draws a stretched picture with an optional centred title and reports touches through one
 * callback. The content size is both the hit area and the size the picture is scaled to, so a
 * change to it is followed by layoutChildren. Entering the scene registers the button with the
 * event dispatcher, and leaving unregisters it.
 */
#include "engine/display/Button.h"

#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {
namespace {
// The picture and title are the button itself: what the game adds beneath (a negative z) is drawn behind them,
// anything else over them. Made first, they come first among the children at z 0.
constexpr int kPictureZ = 0;
constexpr int kTitleZ = 0;
}  // namespace

bool Button::init(const std::string& normalImage) {
  picture_ = Sprite::create();
  picture_->setAnchorPoint(Vec2(0, 0));
  addChild(picture_, kPictureZ);
  loadTextureNormal(normalImage);
  return true;
}

Button::~Button() {
  // Covers a button destroyed without onExit having run; after onExit the flag is already false.
  if (registered_) Director::getInstance()->getEventDispatcher()->unregisterButton(this);
}

void Button::loadTextureNormal(const std::string& normalImage) {
  if (normalImage.empty()) return;
  picture_->setTexture(normalImage);
  // A new picture resets the button to the picture's own size, so a custom size has to be set
  // again afterwards.
  Node::setContentSize(picture_->getContentSize());
  layoutChildren();
}

void Button::setContentSize(const Size& size) {
  Node::setContentSize(size);
  layoutChildren();
}

void Button::layoutChildren() {
  if (picture_) {
    // Stretch the picture over the hit area.
    const Size& own = picture_->getTextureRect().size;
    // A picture 50 wide in a button 100 wide gets an x scale of 2. An axis with no texture size
    // keeps scale 1, which avoids dividing by zero.
    picture_->setScale(own.width > 0 ? contentSize_.width / own.width : 1.0f,
                       own.height > 0 ? contentSize_.height / own.height : 1.0f);
    picture_->setPosition(0, 0);
  }
  if (title_) title_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
}

void Button::setTitleText(const std::string& text) {
  if (!title_) {
    // The label is made with the first text, using the font and size stored so far, and needs a
    // layout pass to be centred.
    title_ = Label::createWithTTF(text, titleFont_, titleSize_);
    addChild(title_, kTitleZ);
    layoutChildren();
    return;
  }
  title_->setString(text);
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontFile) {
  titleFont_ = fontFile;
  if (title_) title_->setFontFile(fontFile);
}

void Button::setTitleFontSize(float size) {
  titleSize_ = size;
  if (title_) title_->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
  // The colour is stored only on the label, so an empty one is made to hold it.
  if (!title_) setTitleText("");
  title_->setColor(color);
}

void Button::addTouchEventListener(Callback callback, Node* node) {
  callback_ = std::move(callback);
  boundNode_ = node;
}

bool Button::hitTest(const Vec2& world) const {
  // In the button's own space the hit area starts at (0, 0), whatever the button's position.
  const Vec2 local = convertToNodeSpace(world);
  return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

bool Button::acceptsTouchAt(const Vec2& world) const { return enabled_ && isVisibleInTree() && hitTest(world); }

void Button::handleTouch(TouchPhase phase, Touch* touch) {
  // Keeps the button alive until this method returns, even if the callback drops the last other
  // reference.
  RefPtr<Button> hold(this);
  // A touch that ends outside the button reaches the callback as Cancelled, so Ended means it was
  // lifted over the button.
  if (phase == TouchPhase::Ended && !hitTest(touch->getLocation())) phase = TouchPhase::Cancelled;
  // Copy: the callback may replace itself or remove this button.
  Callback callback = callback_;
  if (callback) callback(this, phase, boundNode_);
}

void Button::onEnter() {
  Node::onEnter();
  Director::getInstance()->getEventDispatcher()->registerButton(this);
  registered_ = true;
}

void Button::onExit() {
  Director::getInstance()->getEventDispatcher()->unregisterButton(this);
  registered_ = false;
  Node::onExit();
}

}  // namespace engine
