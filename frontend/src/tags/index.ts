export { TagChip } from "./TagChip";
export { TagField } from "./TagField";
export {
  NO_TAGS,
  TAG_NAME_LIMIT,
  completions,
  hasTag,
  parseTags,
  removeFrom,
  renameIn,
  sameTag,
  tagCounts,
  tagInUse,
  tagKey,
  tagNameError,
  tagsText,
  type TagCount,
} from "./tagRules";
export { TagsSection } from "./TagsSection";
export { TagCommandDialog, type TagCommand } from "./TagCommandDialog";
