#pragma once

namespace sf {

class CanvasMapping;
class PictureCache;
class Scene;
class UiPainter;

/// Queues the scene's UI canvas (its UiSystem's draw list, back to front) on `painter`, mapped
/// into framebuffer pixels by `mapping`: panels with shadows, fills, labels with their effect;
/// a pressed control and everything on it shrink a little and darken. Pictures come from
/// `pictures` (none drawn without it).
void drawCanvas(Scene& scene, const CanvasMapping& mapping, UiPainter& painter, PictureCache* pictures = nullptr);

}  // namespace sf
