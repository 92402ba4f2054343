export { AppRoot } from "./AppRoot";
export { LoadingScreen } from "./LoadingScreen";
export { confirmAction } from "./confirmAction";
export { Modal } from "./Modal";
export { DashboardToaster, MainToaster } from "./toasters";
export { dispatchUiEvent, uiEvents } from "./hostEventRoutes";
export { useColorScheme, type ColorScheme } from "./ColorSchemeContext";
export { useLocale, type Locale } from "./locale";
export { primaryButton, secondaryButton, dangerButton, textField } from "./buttons";
