/*
 * Finds the main light and the drawing settings through the current world, so switching worlds
 * changes both answers.
 */
#include "engine/display/ShapeRenderer.h"

#include "engine/core/World.h"

namespace Orv::Engine {

Light* Light::Main() { return World::Current().FindObjectOfType<Light>(); }

RenderSettings& RenderSettings::Current() { return World::Current().System<RenderSettings>(); }

}  // namespace Orv::Engine
