import { dispatchUiEvent } from "../../shell";
import { readJson, writeJson } from "../../services/storage";
import { toolbarItemIds, type ToolbarItemId } from "./types";

export const TOOLBAR_LAYOUT_KEY = "corvella_bubble_menu_layout_v1";

export interface ToolbarLayout {
  order: ToolbarItemId[];
  disabled: ToolbarItemId[];
}

const isItemId = (value: unknown): value is ToolbarItemId => toolbarItemIds.includes(value as ToolbarItemId);

const knownIds = (value: unknown): ToolbarItemId[] => (Array.isArray(value) ? [...new Set(value.filter(isItemId))] : []);

/** Any stored value as a full layout: unknown ids and repeats dropped, missing items appended in default order. */
export function normalizeToolbarLayout(value: unknown): ToolbarLayout {
  const record = typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
  const order = knownIds(record.order);
  for (const id of toolbarItemIds) if (!order.includes(id)) order.push(id);
  return { order, disabled: knownIds(record.disabled) };
}

const anything = (_value: unknown): _value is unknown => true;

export function readToolbarLayout(): ToolbarLayout {
  return normalizeToolbarLayout(readJson(TOOLBAR_LAYOUT_KEY, anything, null));
}

/** Stores the layout and tells every open toolbar to reread it. */
export function saveToolbarLayout(layout: ToolbarLayout): void {
  writeJson(TOOLBAR_LAYOUT_KEY, normalizeToolbarLayout(layout));
  dispatchUiEvent("bubble-menu-layout-changed");
}

export function visibleItems(layout: ToolbarLayout): ToolbarItemId[] {
  return layout.order.filter((id) => !layout.disabled.includes(id));
}
