#pragma once

// Debris that fades out: the main colour's alpha of its own mesh renderer's material (the renderer's
// own copy) drops by a tenth a second, and the object is removed 10 seconds after its first frame, when
// an object that started opaque has faded out.
//
// Level data: none.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class MeshRenderer;
class Registry;

class FadeAway : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // The renderer whose own material fades.
    Handle<MeshRenderer> _renderer;
};

}  // namespace holdout
