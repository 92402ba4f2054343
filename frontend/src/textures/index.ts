export { blendModes, textureById, textures, textureUrl, type BlendMode, type Texture } from "./catalog";
export { DEFAULT_TEXTURE_SETTINGS, normalizeTextureSettings, readTextureSettings, saveTextureSettings, TEXTURE_SETTINGS_KEY, type TextureSettings } from "./settings";
export { TextureFace } from "./TextureFace";
export { TextureLayer, TextureLayerView } from "./TextureLayer";
export { TexturePicker } from "./TexturePicker";
export { useTextureSettings } from "./useTextureSettings";
