import type { CardDesign } from "./cardDesign";

export interface DesignControlProps {
  design: CardDesign;
  update(change: (design: CardDesign) => CardDesign): void;
}
