#pragma once

namespace engine {

// Registers with Resources the loaders of the engine's asset kinds, so that a resource file (and a
// scene or template field naming one, {"resource": "Clips/HeroRun"}) builds its asset. Idempotent;
// called through RegisterEngineTypes.
//
// Each file is a JSON object under content/resources/ whose "kind" names the asset; "name" defaults
// to the file's name without its folder. Folders by kind: Clips/, Audio/, Fonts/, Materials/,
// Textures/ (sub-folders group textures loaded together, e.g. Textures/Medals/), Meshes/, Shaders/.
//
//   {"kind": "AnimationClip", ...}  the clip format of animation_clip.h; an event's
//                                   "objectReferenceParameter" names a resource
//   {"kind": "AudioClip", "length": 0.4, "channels": 1, "frequency": 44100}
//   {"kind": "Font", "size": 32, "lineHeight": 36, "ascent": 28, "glyphs": [...]}  as in font.h
//   {"kind": "Material", "shader": "Particles/Additive", "renderQueue": 3000,
//    "colors": {"_Color": [1, 1, 1, 0.5]}, "floats": {"_InvFade": 1}, "vectors": {"_Wind": [0, 1, 0, 0]},
//    "textures": {"_MainTex": "Textures/Tracer"}}       a texture is a resource path, or
//                 {"texture": "Textures/Tracer", "offset": [0, 0], "scale": [1, 1]}
//   {"kind": "Texture2D", "width": 64, "height": 64}     headless: a name and a size
//   {"kind": "Mesh", "primitive": "Box"}  a built-in shape of primitive_mesh.h (Box, Sphere,
//                                        Capsule, Cylinder, Quad, Plane); the content's own
//                                        meshes/ folder holds one file for each ("Meshes/Box")
//   {"kind": "Mesh", "vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...],
//    "normals": [[x, y, z], ...], "uv": [[u, v], ...], "uv2": [...], "colors": [[r, g, b(, a)], ...]}
//   {"kind": "Shader", "name": "Particles/Additive"}     the world's shader of that name
//
// Every key but "kind" is optional. A bad value or entry is logged and left at its default (a per-
// vertex list whose length is not the vertex count is left empty); a mesh whose vertices cannot be
// read is damaged: logged, and the load answers none.
void RegisterAssetLoaders();

}  // namespace engine
