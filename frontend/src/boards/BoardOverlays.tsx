import { useCallback, useState } from "react";
import { ArchivedTasksDialog } from "./ArchivedTasksDialog";
import { useBoardUi } from "./boardContext";
import { CardMenu } from "./CardMenu";
import { LinkNotePanel } from "./LinkNotePanel";
import { TaskDialog } from "./TaskDialog";

/** Which of the view's floating parts are open, and for which card. */
export function useOverlays() {
  const [menu, setMenu] = useState<{ cardId: string; x: number; y: number } | null>(null);
  const [dialogId, setDialogId] = useState<string | null>(null);
  const [linkId, setLinkId] = useState<string | null>(null);
  const [archived, setArchived] = useState(false);
  const openMenu = useCallback((cardId: string, x: number, y: number) => setMenu({ cardId, x, y }), []);
  const openTask = useCallback((cardId: string) => setDialogId(cardId), []);
  // Asking for the panel of the card whose panel is open closes it.
  const toggleLink = useCallback((cardId: string) => setLinkId((open) => (open === cardId ? null : cardId)), []);
  return {
    menu,
    closeMenu: useCallback(() => setMenu(null), []),
    openMenu,
    dialogId,
    openTask,
    closeTask: () => setDialogId(null),
    linkId,
    toggleLink,
    closeLink: () => setLinkId(null),
    archived,
    openArchived: () => setArchived(true),
    closeArchived: () => setArchived(false),
  };
}

export function BoardOverlays({ overlays: o }: { overlays: ReturnType<typeof useOverlays> }) {
  const { tasks, setRenamingId } = useBoardUi();
  const menuCard = o.menu && tasks.cards.find((c) => c.id === o.menu?.cardId);
  const dialogCard = o.dialogId ? tasks.cards.find((c) => c.id === o.dialogId) : undefined;
  const linkCard = o.linkId ? tasks.cards.find((c) => c.id === o.linkId) : undefined;
  return (
    <>
      {o.menu && menuCard && (
        <CardMenu
          card={menuCard}
          x={o.menu.x}
          y={o.menu.y}
          onClose={o.closeMenu}
          actions={{
            onOpen: () => o.openTask(menuCard.id),
            onRename: () => setRenamingId(menuCard.id),
            onLink: () => o.toggleLink(menuCard.id),
            onUnlink: () => void tasks.unlinkNoteFromTask(menuCard.id),
            onDelete: () => void tasks.deleteTask(menuCard.id),
          }}
        />
      )}
      {dialogCard && <TaskDialog key={dialogCard.id} card={dialogCard} onClose={o.closeTask} onLink={() => setTimeout(() => o.toggleLink(dialogCard.id), 50)} />}
      {linkCard && <LinkNotePanel card={linkCard} onClose={o.closeLink} />}
      {o.archived && <ArchivedTasksDialog onClose={o.closeArchived} />}
    </>
  );
}
