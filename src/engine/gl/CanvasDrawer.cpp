/*
 * Walks the UI draw list and queues each item on the painter. A first pass collects the pressed
 * controls; a second draws the items in list order, each as shadow, panel, fill, picture and
 * label, so later parts cover earlier ones. Rectangles stay in canvas units until the mapping
 * turns them into pixels, while radii, offsets and font sizes are multiplied by its scale. Without
 * a UiSystem in the scene nothing is drawn.
 */
#include "engine/gl/CanvasDrawer.h"

#include <glm/common.hpp>

#include "engine/core/Scene.h"
#include "engine/gl/PictureCache.h"
#include "engine/gl/UiPainter.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiSystem.h"

namespace sf {

namespace {

constexpr float kPressedScale = 0.94f;
constexpr float kPressedShade = 0.85f;
constexpr float kShadowSoftness = 14.0f;  // canvas units

struct Press {
  const SceneObject* object;
  glm::vec2 centre;  // canvas units
};

// The pressed control this object belongs to (itself or an ancestor), if any.
const Press* pressOf(const SceneObject* obj, const std::vector<Press>& presses) {
  // Climbs from the object to the root, so with nested pressed controls the nearest one wins.
  for (; obj; obj = obj->parent()) {
    for (const Press& p : presses) {
      if (p.object == obj) return &p;
    }
  }
  return nullptr;
}

TextAlign toAlign(Label::Align a) {
  switch (a) {
    case Label::Align::Left: return TextAlign::Left;
    case Label::Align::Right: return TextAlign::Right;
    case Label::Align::Center: break;
  }
  // Center leaves the switch to land here, so centring is also the fallback.
  return TextAlign::Center;
}

}  // namespace

void drawCanvas(Scene& scene, const CanvasMapping& mapping, UiPainter& painter, PictureCache* pictures) {
  auto* ui = scene.findSystem<UiSystem>();
  if (!ui) return;
  const float s = mapping.scale();
  const auto& items = ui->drawList();
  std::vector<Press> presses;
  // Gathered before any drawing, since an item needs the centre of the control it sits on, not its
  // own.
  for (const UiDrawItem& item : items) {
    if (item.control && item.control->pressed()) presses.push_back({item.object, item.rect.center()});
  }
  for (const UiDrawItem& item : items) {
    UiRect rect = item.rect;
    glm::vec3 shade(1.0f);
    float k = 1.0f;
    if (const Press* p = pressOf(item.object, presses)) {
      k = kPressedScale;
      // Scaling about the control's centre keeps its contents in proportion: with the centre at
      // 100, an edge at 60 moves to 100 - 40 * 0.94 = 62.4.
      rect.min = p->centre + (rect.min - p->centre) * kPressedScale;
      rect.size *= kPressedScale;
      shade = glm::vec3(kPressedShade);
    }
    const UiRect px = mapping.canvasToWindow(rect);
    if (item.image) {
      const Image& img = *item.image;
      const glm::vec4 c = img.drawColor();
      if (img.shadow) {
        UiRect shadow = px;
        shadow.min += img.shadowOffset * s;
        // The shadow fades with the image's opacity and disappears when the panel's own colour is
        // fully transparent.
        const glm::vec4 sc = img.shadowColor * glm::vec4(1.0f, 1.0f, 1.0f, img.opacity * (c.w > 0.0f ? 1.0f : 0.0f));
        painter.roundedRect(shadow, img.cornerRadius * s, sc, kShadowSoftness * s);
      }
      painter.roundedRect(px, img.cornerRadius * s, glm::vec4(glm::vec3(c) * shade, c.w));
    }
    if (item.fill) {
      const FillImage& fill = *item.fill;
      const glm::vec4 c = fill.drawColor();
      const glm::vec4 color(glm::vec3(c) * shade, c.w);
      if (fill.mode == FillImage::Mode::Radial) {
        painter.pie(px, fill.radialStartAngle(), fill.radialSweep(), color);
      } else if (fill.fillAmount() > 0.0f) {
        // filledRect gets the rectangle already shrunk by a press, still in canvas units, so the
        // mapping comes last.
        painter.roundedRect(mapping.canvasToWindow(fill.filledRect(rect)), fill.cornerRadius * s, color);
      }
    }
    if (item.picture && pictures) {
      const PictureCache::Texture tex = pictures->texture(item.picture->source);
      if (tex.id) {
        // Fitted into the rectangle, its aspect kept.
        glm::vec2 size = px.size;
        // The side that is too long is cut: a 200 x 100 rectangle with a picture of aspect 1.5
        // gives 150 x 100, centred below.
        if (size.x / size.y > tex.aspect) size.x = size.y * tex.aspect;
        else size.y = size.x / tex.aspect;
        const glm::vec4 tint = item.picture->tint;
        painter.picture({px.center() - size * 0.5f, size}, tex.id, glm::vec4(glm::vec3(tint) * shade, tint.w));
      }
    }
    if (item.label && !item.label->text.empty()) {
      const Label& label = *item.label;
      const glm::vec4 c = label.drawColor();
      TextEffect effect;
      if (label.effect == Label::Effect::Outline) effect.kind = TextEffect::Kind::Outline;
      if (label.effect == Label::Effect::Shadow) effect.kind = TextEffect::Kind::Shadow;
      effect.color = label.effectColor;
      // Text takes its size from the label and not from the rectangle, so the press scale k has to
      // be applied here and to the font size.
      effect.size = label.effectSize * s * k;
      painter.text(label.text, label.fontSize * s * k, px, toAlign(label.align), TextVAlign::Middle,
                   glm::vec4(glm::vec3(c) * shade, c.w), effect);
    }
  }
}

}  // namespace sf
