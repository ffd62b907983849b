#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vTint;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uColor;
uniform float uOpacity;
uniform vec3 uEmissive;
uniform float uRim;
uniform float uGloss;
uniform float uUnlit;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uEye - vWorld);
  vec3 albedo = uColor * vColor.rgb * vTint.rgb;
  float d = dot(n, uLightDir);
  float band = mix(0.58, 0.82, smoothstep(-0.04, 0.04, d));
  band = mix(band, 1.0, smoothstep(0.42, 0.5, d));
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 lit = albedo * (band * uLightColor * 0.78 + ambient * 0.36);
  float facing = max(dot(n, v), 0.0);
  float rim = smoothstep(0.55, 0.8, 1.0 - facing) * uRim;
  lit += rim * vec3(1.0, 0.8, 0.55) * 0.32 * (0.4 + 0.6 * max(d + 0.3, 0.0));
  vec3 h = normalize(uLightDir + v);
  float spec = smoothstep(0.955, 0.97, dot(n, h)) * uGloss;
  lit += vec3(spec);
  lit = mix(lit, albedo, max(vColor.a, uUnlit));
  lit += uEmissive;
  float alpha = uOpacity * vTint.a;
  // See-through surfaces thicken toward their silhouette and under a highlight.
  if (uOpacity < 1.0) alpha = clamp(alpha + (1.0 - alpha) * (0.55 * rim + spec), 0.0, 1.0);
  fragColor = vec4(lit, alpha);
}
