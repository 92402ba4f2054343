export { Layer, focusableIn, isTabKey, useFocusTrap } from "./Layer";
export { menuKeyDown, useMenuFocus } from "./useMenuKeys";
export { useOutsidePress } from "./useOutsidePress";
export { escapeTakenByLayer, hasLayerAtOrAbove, layerZ, type LayerLevel } from "./layerStack";
