import { useState } from "react";
import { defaultDesign, type CardDesign } from "./cardDesign";

// Kept outside React: the design survives closing the designer and opening it
// for another note, and goes with a reload.
let kept: CardDesign = defaultDesign;

export function useCardDesign(noteText: string) {
  const [design, setDesign] = useState<CardDesign>(() => ({ ...kept, noteText }));
  const update = (change: (design: CardDesign) => CardDesign) =>
    setDesign((current) => {
      const next = change(current);
      kept = next;
      return next;
    });
  return [design, update] as const;
}
