/*
 * Queues one quad over the widget's rectangle, showing the texture when it holds a picture and a
 * plain colour otherwise. A fully transparent colour or an empty rectangle queues nothing.
 */
#include "engine/ui/widgets/RawImage.h"

#include "engine/scene/Object.h"
#include "engine/ui/layout/UILayout.h"

namespace engine {

void RawImage::Draw(DrawList& list, const DrawContext& ctx) const {
    Rect r = ctx.rect;
    DrawCommand cmd;
    cmd.source = &gameObject();
    cmd.color = ColorIn(ctx);
    if (cmd.color.a <= 0 || r.width <= 0 || r.height <= 0) return;
    cmd.kind = texture && !texture->empty() ? DrawCommand::Kind::Picture : DrawCommand::Kind::Quad;
    cmd.picture = texture.get();
    ScreenQuad(ctx.toScreen, r.x, r.y, r.xMax(), r.yMax(), cmd.corners);
    list.commands.push_back(std::move(cmd));
}

}  // namespace engine
