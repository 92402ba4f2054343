import type { Block } from "./model";
import { BlockRow } from "./BlockRow";

export function BlockList({ blocks }: { blocks: readonly Block[] }) {
  return (
    <div className="flex min-w-0 flex-col gap-1">
      {blocks.map((block) => (
        <BlockRow key={block.id} block={block} />
      ))}
    </div>
  );
}
