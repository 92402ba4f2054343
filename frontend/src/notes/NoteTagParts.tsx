import { TagCommandDialog, TagsSection } from "../tags";
import type { NoteTags } from "./useNoteTags";

/** The sidebar's tags section, wired to the dashboard's tags. */
function Sidebar({ tags }: { tags: NoteTags }) {
  return <TagsSection tags={tags.counts} active={tags.filter.tag} onSelect={tags.filter.choose} onRename={tags.renameTag} onDelete={(name) => void tags.deleteTag(name)} />;
}

/** The palette's tag commands, once the palette has asked for one. */
function Dialog({ tags }: { tags: NoteTags }) {
  if (tags.command === null) return null;
  return <TagCommandDialog command={tags.command} tags={tags.counts} onFilter={tags.filter.choose} onRename={tags.renameTag} onClose={tags.closeCommand} />;
}

export const NoteTagParts = { Sidebar, Dialog };
