#pragma once

namespace Engine {

class RenderRegistry;
class Window;

/// Once a frame, before drawing: switches full screen as asked for (F11 or
/// Screen::SetFullScreen) and notes the window's state and windowed place in
/// the registry, for Screen::fullScreen and for the next run (WindowPlace.h).
void ApplyWindowRequests(Window& window, RenderRegistry& registry);

}  // namespace Engine
