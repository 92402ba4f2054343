export { RemoteImagesBar } from "./RemoteImagesBar";
export { hasRemoteImages } from "./remoteImages";
