#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aFromWidth;
layout(location = 2) in vec4 aTo;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec4 vColor;
out float vAcross;
void main() {
  vec3 from = aFromWidth.xyz;
  vec3 to = aTo.xyz;
  vec3 p = mix(from, to, aCorner.x);
  vec3 along = normalize(to - from + vec3(1e-6));
  vec3 side = normalize(cross(along, uEye - p) + vec3(0.0, 1e-6, 0.0));
  p += side * aCorner.y * aFromWidth.w * 0.5;
  vColor = aColor;
  vAcross = aCorner.y;
  gl_Position = uViewProj * vec4(p, 1.0);
}
