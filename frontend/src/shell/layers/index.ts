export { Layer, focusableIn, useFocusTrap } from "./Layer";
export { escapeTakenByLayer, hasLayerAtOrAbove, layerZ, type LayerLevel } from "./layerStack";
