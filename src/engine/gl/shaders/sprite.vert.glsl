#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec4 viewPos = uView * vec4(aCentreSize.xyz, 1.0);
  viewPos.xy += aCorner * aCentreSize.w * 0.5;
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uProj * viewPos;
}
