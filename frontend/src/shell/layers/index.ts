export { Layer, focusableIn, useFocusTrap } from "./Layer";
export { useOutsidePress } from "./useOutsidePress";
export { escapeTakenByLayer, hasLayerAtOrAbove, layerZ, type LayerLevel } from "./layerStack";
