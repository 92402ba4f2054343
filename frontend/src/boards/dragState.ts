// Whether a column or card is being dragged: the view's own arrow keys then stand aside.
let dragging = false;

export const isDragging = (): boolean => dragging;
export const setDragging = (value: boolean): void => {
  dragging = value;
};
