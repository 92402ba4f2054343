#pragma once

#include <filesystem>
#include <string_view>

namespace corvella {

// How the web view draws. With a GPU, WebKit composites its layers in GL (the
// default). Without one, that GL is Mesa's software renderer, which costs the
// window about a third of its start-up and 90 MB of the web process, so the
// page is painted without the compositor instead (docs/performance.md).
enum class Compositing { Gpu, Software };

// `renderNode`: whether a GPU render node is there for this user to open;
// `alwaysSoftware`: LIBGL_ALWAYS_SOFTWARE, which makes Mesa ignore the GPU.
Compositing chooseCompositing(bool renderNode, std::string_view alwaysSoftware);

// Whether `dri` holds a render node (renderD128, ...) this process may open.
bool hasRenderNode(const std::filesystem::path& dri = "/dev/dri");

}  // namespace corvella
